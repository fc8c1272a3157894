// The engine's change passes on a record with no page: the automatic changes
// a page's refresh applies without a question, as the merge of an
// application's DEVMODE needs them. A page's refresh evaluates with the
// module's rows bound to its record, the paper lists it built for its
// printer hung on the paper rows, and the media rows bound as its open
// dialog says; the record's call has all of these of its own, made from the
// record: a copy of the rows as they were built, its binding-edge row named
// after the record's sheet, the paper lists of the record's printer (its
// custom papers, and the spooler forms when its device settings take them)
// and the media rows bound to the record's tray. It reads and writes
// nothing that an open page or another job's merge holds (the renderer
// merges the records of several jobs through one module, on several
// threads).
#include <cstring>
#include <memory>
#include <vector>

#include <plat/memory.h>
#include <vx/printer_names.h>

#include <dproc/module_state.h>
#include <dproc/paper_lists.h>

#include "engine_call.h"

namespace vx::dproc {
namespace {

// The media rows of a record bind to the record of its own tray, as a page's
// do while none of its paper dialogs is open (AutoTrayMediaBinding 0).
constexpr LONG kRecordTrayMedia = 0;

// The input and output paper lists a page of the record's printer builds,
// freed when this goes.
class RecordPaperLists {
 public:
  RecordPaperLists(const OEMDEV& settings, const DevOption* options) {
    const HANDLE printer = reinterpret_cast<HANDLE>(settings.hPrinter);
    auto customs = std::make_unique<CustomPaperData>();
    WCHAR name[MAX_PATH] = {};
    bool named = false;
    if (printer != nullptr) {
      ReadCustomPaperData(printer, customs.get());
      named = GetPrinterNameByHandle(printer, name, MAX_PATH) != FALSE;
    }
    const BOOL with_forms = options != nullptr && options->UseServerForm != 0;
    BuildInputPaperList(named ? name : nullptr, customs.get(), with_forms, &input_);
    BuildOutputPaperList(customs.get(), input_, &output_);
  }
  ~RecordPaperLists() {
    if (input_ != nullptr) LocalFree(input_);
    if (output_ != nullptr) LocalFree(output_);
  }
  RecordPaperLists(const RecordPaperLists&) = delete;
  RecordPaperLists& operator=(const RecordPaperLists&) = delete;

  bool Built() const { return input_ != nullptr && output_ != nullptr; }
  // Hung on the paper rows of `rows`, as a page hangs its lists.
  void HangOn(std::vector<FeatureRecord>& rows) const {
    const FeatureRowNumbers& numbers = ModuleFeatureRowNumbers();
    const auto hang = [&rows](LONG row, const void* list) {
      if (row >= 0 && size_t(row) + 1 < rows.size()) rows[size_t(row)].pChoices = list;
    };
    hang(numbers.nPaperSize, input_);
    hang(numbers.nOutPaperSize, output_);
  }

 private:
  PaperListEntry* input_ = nullptr;
  PaperListEntry* output_ = nullptr;
};

// The rows as they were built, the end row included.
std::vector<FeatureRecord> BuiltRows() {
  const FeatureRecord* rows = FeatureRecordsAsBuilt();
  if (rows == nullptr) return {};
  return std::vector<FeatureRecord>(rows, rows + FeatureRowCount(rows) + 1);
}

}  // namespace

LONG ResolveRecordConstraints(OEMDEV* settings, DevOption* options) {
  if (settings == nullptr) return 0;
  std::vector<FeatureRecord> rows = BuiltRows();
  if (rows.empty()) return 0;
  const RecordPaperLists papers(*settings, options);
  if (papers.Built()) papers.HangOn(rows);
  const auto before = std::make_unique<OEMDEV>(*settings);
  EngineCall call;
  call.rows = rows.data();
  call.settings = settings;
  call.options = options;
  call.paper_lists = papers.Built();
  TakePrinterFacts(call, reinterpret_cast<HANDLE>(settings->hPrinter));
  BindFeaturesToRecord(call.rows, settings, options, kRecordTrayMedia);
  call.proposed.assign(size_t(ModuleConstraints().nRules > 0 ? ModuleConstraints().nRules : 0), 0);
  ProposalPass(call);
  ApplyingPass(call);
  return std::memcmp(before.get(), settings, sizeof(OEMDEV)) != 0 ? 1 : 0;
}

}  // namespace vx::dproc
