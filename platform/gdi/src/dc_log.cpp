// The drawing log of DCs and windows, and the surfaces of windows.
#include <map>
#include <mutex>
#include <utility>

#include "bitmaps.h"
#include "dc.h"

namespace plat::gdi {
namespace {

// Keeps the drawing logs and the window surfaces. Record builds an entry from logical points, and
// Log stores it in the DC and, for a window DC, also under the window, where it outlives the DC.
// Window entries and the logs of deleted memory DCs are two separate stores, each with its own
// mutex. A window's entry appears on first use and stays until ForgetWindowSurface erases it.
struct WindowState {
  std::shared_ptr<Bitmap> surface;
  std::vector<DrawRecord> log;
};

std::mutex& WindowLock() {
  static std::mutex lock;
  return lock;
}
std::map<HWND, WindowState>& Windows() {
  // Never deleted, so the map stays usable by calls made while static objects are destroyed at
  // exit.
  static auto* windows = new std::map<HWND, WindowState>;
  return *windows;
}

struct DeletedLogs {
  std::mutex lock;
  bool keep = false;
  std::vector<std::vector<DrawRecord>> logs;
};
DeletedLogs& Deleted() {
  static auto* deleted = new DeletedLogs;
  return *deleted;
}

}  // namespace

void KeepLogOfDeleted(const Dc& dc) {
  DeletedLogs& deleted = Deleted();
  std::lock_guard lock(deleted.lock);
  // Only memory DCs that drew something are kept, and only while keeping is switched on.
  if (deleted.keep && dc.type == OBJ_MEMDC && !dc.log.empty()) deleted.logs.push_back(dc.log);
}

DrawRecord Record(Dc& dc, const char* op, std::vector<POINT> points) {
  DrawRecord record;
  record.op = op;
  // Convert before the move below empties points. The mapping in force now is the one recorded.
  for (const POINT& p : points) record.device.push_back(ToDevice(dc.s, p));
  record.logical = std::move(points);
  record.background = dc.s.bk & 0xFFFFFF;
  return record;
}

void Log(Dc& dc, DrawRecord record) {
  // The window gets its copy first, since the next line moves the record away.
  if (dc.window) LogToWindow(dc.window, record);
  dc.log.push_back(std::move(record));
}

std::shared_ptr<Bitmap> WindowSurface(HWND window, int width, int height) {
  std::lock_guard lock(WindowLock());
  WindowState& state = Windows()[window];
  // A new size replaces the surface and loses its drawing; DCs that hold the old one keep it
  // alive.
  if (!state.surface || state.surface->rec.width != width || state.surface->rec.height != height) {
    state.surface = MakeBitmap(width, height, 32, {}, false);
    std::fill(state.surface->rec.bits.begin(), state.surface->rec.bits.end(), BYTE{0xFF});
  }
  return state.surface;
}

std::shared_ptr<Bitmap> ExistingWindowSurface(HWND window) {
  std::lock_guard lock(WindowLock());
  auto found = Windows().find(window);
  // Null also covers a window that has a log entry but no surface yet.
  return found == Windows().end() ? nullptr : found->second.surface;
}

void LogToWindow(HWND window, const DrawRecord& record) {
  std::lock_guard lock(WindowLock());
  Windows()[window].log.push_back(record);
}

}  // namespace plat::gdi

namespace plat {

void ForgetWindowSurface(HWND window) {
  std::lock_guard lock(gdi::WindowLock());
  gdi::Windows().erase(window);
}

void EraseWindowSurface(HWND window) {
  // Refills the bitmap in place, so DCs sharing it see the erased pixels. The window's log is
  // kept.
  if (auto surface = gdi::ExistingWindowSurface(window))
    std::fill(surface->rec.bits.begin(), surface->rec.bits.end(), BYTE{0xFF});
}

std::vector<DrawRecord> WindowDrawingLog(HWND window) {
  std::lock_guard lock(gdi::WindowLock());
  auto found = gdi::Windows().find(window);
  return found == gdi::Windows().end() ? std::vector<DrawRecord>{} : found->second.log;
}

std::vector<DrawRecord> DrawingLog(HDC handle) {
  auto dc = gdi::FindDc(handle);
  return dc ? dc->log : std::vector<DrawRecord>{};
}

void ClearDrawingLog(HDC handle) {
  if (auto dc = gdi::FindDc(handle)) dc->log.clear();
}

void KeepDeletedDrawingLogs(bool keep) {
  gdi::DeletedLogs& deleted = gdi::Deleted();
  std::lock_guard lock(deleted.lock);
  deleted.keep = keep;
  // Switching off also discards logs not yet taken.
  if (!keep) deleted.logs.clear();
}

std::vector<std::vector<DrawRecord>> TakeDeletedDrawingLogs() {
  gdi::DeletedLogs& deleted = gdi::Deleted();
  std::lock_guard lock(deleted.lock);
  // Leaves the list empty, so each log is handed out once; keeping stays as it was.
  return std::exchange(deleted.logs, {});
}

bool WriteDcPng(HDC handle, const std::filesystem::path& file) {
  auto dc = gdi::FindDc(handle);
  if (!dc) return false;
  auto surface = gdi::SurfaceOf(*dc);
  // Screen and device DCs have no surface, so they return false.
  return surface && gdi::WritePng(*surface, file);
}

bool WriteBitmapPng(HBITMAP handle, const std::filesystem::path& file) {
  auto bitmap = gdi::Find<gdi::Bitmap>(handle, OBJ_BITMAP);
  return bitmap && gdi::WritePng(*bitmap, file);
}

}  // namespace plat
