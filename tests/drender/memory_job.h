// A job written into the test PDEV's memory store, framed as a printer reads
// it: the PJL language switch, the stream header, a session at 600 dpi with
// its data source, and at the end the session's close and the PJL trailer.
// Tests that hand a job to an independent interpreter put their pages
// between the two calls.
#pragma once

#include <string>
#include <vector>

#include <vx/pclxl_vocabulary.h>

#include "output/xl_sink.h"
#include "pjl_header/pjl_job_header.h"
#include "test_pdev.h"
#include "xl/xl_encoder.h"
#include "xl/xl_sequence.h"

inline void StartMemoryJob(PDEV* pdev) {
  const std::string start = "\x1b%-12345X@PJL ENTER LANGUAGE=PCLXL\r\n";
  WriteXLBytes(pdev, reinterpret_cast<const BYTE*>(start.data()), DWORD(start.size()));
  WriteXLStreamHeader(pdev);
  pdev->nXLResoX = pdev->nXLResoY = 600;
  WriteXLBeginSession(pdev);
  XLSequence()
      .UByte(xlenum::eDefaultDataSource).Attr(xlattr::SourceType)
      .UByte(xlenum::eBinaryLowByteFirst).Attr(xlattr::DataOrg)
      .Op(xlop::OpenDataSource)
      .Write(pdev);
}

// Ends the job and hands back every byte the store collected.
inline std::string EndMemoryJob(TestPdev& pdev) {
  WriteXLOperator(pdev.get(), xlop::CloseDataSource);
  WriteXLOperator(pdev.get(), xlop::EndSession);
  WritePjlTrailer(pdev.get());
  const std::vector<BYTE> job = pdev.Take();
  return std::string(job.begin(), job.end());
}
