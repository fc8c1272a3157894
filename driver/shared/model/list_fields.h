// The model's pointer fields: where its 35 lists hang. With the machine
// table (pMachineInfo) they are every block a model owns.
#pragma once

#include <cstddef>
#include <iterator>

#include <vx/device_model.h>

namespace vx::model {

// Where the lists hang: the paper list, the seven lists from 739 to 787 and
// the 27 lists from 807 to 1015.
inline constexpr size_t kListFields[] = {
    offsetof(DeviceModel, pPaperSize),           offsetof(DeviceModel, pOutPaperSize),
    offsetof(DeviceModel, pMediaType),           offsetof(DeviceModel, pInTray),
    offsetof(DeviceModel, pOutputTray),          offsetof(DeviceModel, pMediaWeight),
    offsetof(DeviceModel, pMediaColor),          offsetof(DeviceModel, pResolution),
    offsetof(DeviceModel, pCombination),         offsetof(DeviceModel, pFolding),
    offsetof(DeviceModel, pHolePunch),           offsetof(DeviceModel, pOutputOrder),
    offsetof(DeviceModel, pPerPageListPrintType), offsetof(DeviceModel, pMediaPrePunched),
    offsetof(DeviceModel, pStaple),              offsetof(DeviceModel, pPerPageListStaple),
    offsetof(DeviceModel, pOutputMethod),        offsetof(DeviceModel, pOvlFormLocation),
    offsetof(DeviceModel, pProfLocation),        offsetof(DeviceModel, pFCoverTray),
    offsetof(DeviceModel, pBCoverTray),          offsetof(DeviceModel, pSeparatePageTray),
    offsetof(DeviceModel, pOHPIntTray),          offsetof(DeviceModel, pPIFrontCover),
    offsetof(DeviceModel, pPIBackCover),         offsetof(DeviceModel, pPerPageListPaperSrc),
    offsetof(DeviceModel, pTabPaperPaperSize),   offsetof(DeviceModel, pCollate),
    offsetof(DeviceModel, pOHPInterleaveList),   offsetof(DeviceModel, pPaperArrangementList),
    offsetof(DeviceModel, pMediaTypeListTray),   offsetof(DeviceModel, pNMEDensity),
    offsetof(DeviceModel, pSmoothingOpList),     offsetof(DeviceModel, pThinningOpList),
    offsetof(DeviceModel, pBindingEdgeMFP),
};
static_assert(std::size(kListFields) == 35);

}  // namespace vx::model
