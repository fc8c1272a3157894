// The TrueType faces the engine's font realisations read: each face of a
// font file is opened once in the process and kept for its lifetime, shared
// by every realisation made from it. A realisation keeps its own size object
// on the shared face and selects it, with its transform, before it loads a
// glyph.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <mutex>
#include <vector>

#include <plat/winddi.h>

namespace plat::engine {

struct SharedFace {
  std::vector<BYTE> file;  // the font file's bytes (FreeType reads from it)
  FT_Face face = nullptr;
};

// Held by every call that opens, sizes or reads a face: a shared face, its
// glyph slot and the FreeType library serve one thread at a time.
std::mutex& FaceLock();

// Face `index` of `file`, opened on first request; null (and nothing kept)
// when the file cannot be read or FreeType cannot open the face. The caller
// holds FaceLock.
const SharedFace* SharedFaceOf(const std::filesystem::path& file, LONG index);

// The number of faces opened so far in the process.
ULONG FacesOpenedCount();

}  // namespace plat::engine
