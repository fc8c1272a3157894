// A fresh root with a printer whose driver and printer interface are the
// recording renderer, and the calls it recorded; RecordingPageTest adds a
// document begun on a DC of that printer with its first page open.
#pragma once

#include <plat/printdc.h>
#include <plat/spool_setup.h>
#include <plat/win.h>
#include <vx/bound_export.h>

#include <sstream>
#include <string>
#include <vector>

#include "../store/temp_root.h"

class RecordingPrinterTest : public TempRootTest {
 public:
  static constexpr const char16_t* kPrinter = u"Recording Printer";

 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    const std::filesystem::path module(RECORDER_DLL);
    std::string dir = module.parent_path().string();
    for (char& c : dir)
      if (c == '/') c = '\\';
    plat::spool::PrinterSetup setup;
    setup.name = kPrinter;
    setup.driver = u"Recording Driver";
    setup.driver_dir = std::u16string(dir.begin(), dir.end());
    setup.driver_file = u"RECORDER.DLL";
    setup.config_file = u"RECORDER.DLL";
    setup.port = u"IP_192.0.2.10";
    ASSERT_EQ(plat::spool::InstallPrinter(setup), DWORD(ERROR_SUCCESS));
    const std::u16string path = setup.driver_dir + u"\\RECORDER.DLL";
    module_ = LoadLibraryW(path.c_str());
    ASSERT_NE(module_, nullptr);
    calls_ = vx::BoundExport<const char* (*)()>(module_, "RecordedCalls");
    vx::BoundExport<void (*)()>(module_, "ClearRecordedCalls")();
  }
  void TearDown() override {
    FreeLibrary(module_);
    TempRootTest::TearDown();
  }

  std::vector<std::string> Calls() const {
    std::vector<std::string> lines;
    std::istringstream in(calls_());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The recorded lines that start with `prefix`.
  std::vector<std::string> CallsOf(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& l : Calls())
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  // The first word of every recorded line, with the event numbers.
  std::vector<std::string> Sequence() const {
    std::vector<std::string> out;
    for (auto& l : Calls()) {
      if (l.rfind("glyph", 0) == 0) continue;
      const size_t end = l.rfind("Event", 0) == 0 ? l.find(' ', 6) : l.find(' ');
      out.push_back(l.substr(0, end));
    }
    return out;
  }

  HMODULE module_ = nullptr;
  const char* (*calls_)() = nullptr;
};

class RecordingPageTest : public RecordingPrinterTest {
 protected:
  // The gdi area's printer DC (CreateDCW), or the graphics host's own
  // (plat::CreatePrinterDC) that plat::print draws on.
  enum class DcKind { Gdi, Host };

  void OpenPage(const char16_t* document, DcKind kind) {
    kind_ = kind;
    dc_ = kind == DcKind::Gdi ? CreateDCW(u"WINSPOOL", kPrinter, nullptr, nullptr)
                              : plat::CreatePrinterDC(kPrinter, nullptr);
    ASSERT_NE(dc_, nullptr) << GetLastError();
    DOCINFOW info{sizeof(DOCINFOW), document, nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(dc_, &info), 0);
    ASSERT_EQ(StartPage(dc_), 1);
  }
  void TearDown() override {
    if (dc_ != nullptr) kind_ == DcKind::Gdi ? void(DeleteDC(dc_)) : void(plat::DeletePrinterDC(dc_));
    RecordingPrinterTest::TearDown();
  }

  HDC dc_ = nullptr;
  DcKind kind_ = DcKind::Gdi;
};
