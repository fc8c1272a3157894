// Settings records whose fields that set up every page hold what the sample
// model cannot print, each with the same record holding that field at its
// default: an orientation of no kind, a zoom out of range, a paper or an
// output paper the model does not offer or sizes no paper has (the paper
// goes back with its sizes, the output paper with its own, and an output
// that follows the document's paper takes its size), copies past
// the model's maximum, a tray it lacks, JPEG settings the encoder does not
// take; and copy protection on with nothing to print, whose stamp text
// comes back. Every door a record enters by gives such a field its default
// (a paper with its sizes), so the two records print alike. Shared by the
// tests of the settings core and of every door.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <vx/oemdev.h>

namespace vx_test {

struct OutsideRecordField {
  std::string what;
  const char* key;  // the settings-text key the import refuses
  std::function<void(OEMDEV&)> outside;  // the field out of range, and what it needs to count
  // The same record with the field at its value in `defaults`.
  std::function<void(OEMDEV&, const OEMDEV& defaults)> fallback;
};

inline const std::vector<OutsideRecordField>& OutsideRecordFields() {
  using D = const OEMDEV&;
  // An output that follows the document's paper (356, 357) has its size.
  const auto follow = [](OEMDEV& o) {
    if (o.nOutPaperSize == 356 || o.nOutPaperSize == 357) o.sizOutPaper = o.sizPaper;
  };
  const auto paper = [follow](OEMDEV& o, D d) { o.nPaperSize = d.nPaperSize, o.sizPaper = d.sizPaper, follow(o); };
  const auto output = [follow](OEMDEV& o, D d) {
    o.nOutPaperSize = d.nOutPaperSize, o.sizOutPaper = d.sizOutPaper, follow(o);
  };
  const auto zoom = [](OEMDEV& o, D d) { o.bScaleAuto = 0, o.nScale = d.nScale; };
  const auto copies = [](OEMDEV& o, D d) { o.nCopies = d.nCopies; };
  const auto quality = [](OEMDEV& o, D d) { o.nJpegCompressRatio = d.nJpegCompressRatio; };
  static const std::vector<OutsideRecordField> fields = {
      {"orientation 99", "nOrientation", [](OEMDEV& o) { o.nOrientation = 99; },
       [](OEMDEV& o, D d) { o.nOrientation = d.nOrientation; }},
      {"zoom 0", "nScale", [](OEMDEV& o) { o.bScaleAuto = 0, o.nScale = 0; }, zoom},
      {"zoom 9999", "nScale", [](OEMDEV& o) { o.bScaleAuto = 0, o.nScale = 9999; }, zoom},
      {"paper 9999", "nPaperSize", [](OEMDEV& o) { o.nPaperSize = 9999; }, paper},
      {"paper width 0", "sizPaper.cx", [](OEMDEV& o) { o.sizPaper.cx = 0; }, paper},
      {"paper length -1", "sizPaper.cy", [](OEMDEV& o) { o.sizPaper.cy = -1; }, paper},
      {"output paper 9999", "nOutPaperSize", [](OEMDEV& o) { o.nOutPaperSize = 9999; }, output},
      // A3 as the output paper, its width out of range: both go back.
      {"output paper width -5", "sizOutPaper.cx", [](OEMDEV& o) { o.nOutPaperSize = 8, o.sizOutPaper.cx = -5; },
       output},
      {"copies 0", "nCopies", [](OEMDEV& o) { o.nCopies = 0; }, copies},
      {"copies 30000", "nCopies", [](OEMDEV& o) { o.nCopies = 30000; }, copies},
      {"tray 9999", "nDefaultSource", [](OEMDEV& o) { o.nDefaultSource = 9999; },
       [](OEMDEV& o, D d) { o.nDefaultSource = d.nDefaultSource; }},
      {"JPEG quality 0", "nJpegCompressRatio", [](OEMDEV& o) { o.nJpegCompressRatio = 0; }, quality},
      {"JPEG quality 101", "nJpegCompressRatio", [](OEMDEV& o) { o.nJpegCompressRatio = 101; }, quality},
      {"JPEG sampling 7", "nJpegSamplingRate", [](OEMDEV& o) { o.nJpegSamplingRate = 7; },
       [](OEMDEV& o, D d) { o.nJpegSamplingRate = d.nJpegSamplingRate; }},
      {"copy protection with nothing to print", "bStamp",
       [](OEMDEV& o) {
         o.bCopyProtect = 1, o.bStamp = 0;
         o.bTimeDate = o.bSerialNo = o.bDistributionNumber = o.bJobNumber = 0;
       },
       [](OEMDEV& o, D d) { o.bStamp = d.bStamp; }},
  };
  return fields;
}

// Every field of `each` out of range at once, and its fallback.
inline OutsideRecordField AllAtOnce(std::vector<OutsideRecordField> each) {
  return {"all at once", nullptr,
          [each](OEMDEV& o) {
            for (const OutsideRecordField& f : each) f.outside(o);
          },
          [each](OEMDEV& o, const OEMDEV& d) {
            for (const OutsideRecordField& f : each) f.fallback(o, d);
          }};
}

// The table and the all-at-once case, as the door tests run them.
inline std::vector<OutsideRecordField> OutsideRecordCases() {
  std::vector<OutsideRecordField> cases = OutsideRecordFields();
  cases.push_back(AllAtOnce(cases));
  return cases;
}

}  // namespace vx_test
