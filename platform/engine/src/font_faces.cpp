// The process's face table: font file and face index to the face opened
// from the file's bytes.
#include "font_faces.h"

#include <fstream>
#include <map>
#include <memory>
#include <utility>

namespace plat::engine {
namespace {

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return library;
}

using FaceKey = std::pair<std::filesystem::path, LONG>;

// Kept for the process (the renderer may hold the file image a realisation
// handed out), so never destroyed.
std::map<FaceKey, std::unique_ptr<SharedFace>>& Faces() {
  static auto* faces = new std::map<FaceKey, std::unique_ptr<SharedFace>>;
  return *faces;
}

ULONG opened = 0;

std::vector<BYTE> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size <= 0) return {};
  std::vector<BYTE> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
  return bytes;
}

}  // namespace

std::mutex& FaceLock() {
  static std::mutex lock;
  return lock;
}

const SharedFace* SharedFaceOf(const std::filesystem::path& file, LONG index) {
  auto& faces = Faces();
  FaceKey key{file, index};
  if (auto found = faces.find(key); found != faces.end()) return found->second.get();
  auto made = std::make_unique<SharedFace>();
  made->file = ReadFile(file);
  if (made->file.empty() || FT_New_Memory_Face(Library(), made->file.data(), static_cast<FT_Long>(made->file.size()),
                                               static_cast<FT_Long>(index), &made->face))
    return nullptr;
  ++opened;
  return (faces[std::move(key)] = std::move(made)).get();
}

ULONG FacesOpenedCount() {
  std::lock_guard lock(FaceLock());
  return opened;
}

}  // namespace plat::engine
