// The device-dependent procedures a stand-in VORMEX_D offers: every one, or
// (STANDIN_SOME_EXPORTS) only DrawPrinterView, DDProc_DlgProc and
// DDProc_InputTrayStatus_USB. They are never called by the start-up.
#define STANDIN_EXPORT(name) \
  extern "C" __attribute__((visibility("default"))) int name() { return 0; }

// Gives the start-up tests a device module whose procedures can be looked up by name. The macro
// uses C linkage and default visibility, so each symbol is exported under its plain, unmangled
// name; without either, a lookup by that name would fail. The full build gives 26 names and the
// reduced one 3, which is the count of bound entries the start-up test expects from it.
STANDIN_EXPORT(DrawPrinterView)
STANDIN_EXPORT(DDProc_DlgProc)
STANDIN_EXPORT(DDProc_InputTrayStatus_USB)
#ifndef STANDIN_SOME_EXPORTS
STANDIN_EXPORT(MIB_IsAccessOK)
STANDIN_EXPORT(MIB_IsModelOK)
STANDIN_EXPORT(MIB_OptionRequest)
STANDIN_EXPORT(MIB_MrkSupRequest)
STANDIN_EXPORT(MIB_OverlayRequest)
STANDIN_EXPORT(MIB_FreeOverlayInfo)
STANDIN_EXPORT(MIB_ProfileRequest)
STANDIN_EXPORT(MIB_FreeProfileInfo)
STANDIN_EXPORT(GET_MrkSupItemList)
STANDIN_EXPORT(DrawLogoImage)
STANDIN_EXPORT(DrawLogoVersionTab)
STANDIN_EXPORT(DDProc_DeviceCapabilities)
STANDIN_EXPORT(DDProc_FeatureNameItemTable)
STANDIN_EXPORT(DDProc_FeatureNameValuePtr)
STANDIN_EXPORT(DDProc_GetPrinterIPAddress)
STANDIN_EXPORT(DDProc_OptionRequest)
STANDIN_EXPORT(DDProc_InputTrayStatus)
STANDIN_EXPORT(DDProc_IsEnableBdcLib)
STANDIN_EXPORT(DDProc_IsCommunicateDevice)
STANDIN_EXPORT(DDProc_GetPrinterStatus_USB)
STANDIN_EXPORT(DDProc_DeletePrinterStatus_USB)
STANDIN_EXPORT(DDProc_IsSupportModel_USB)
STANDIN_EXPORT(DDProc_OptionRequest_USB)
#endif
