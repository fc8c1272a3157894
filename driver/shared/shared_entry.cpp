// Anchor of the shared driver library; its parts live in files of their own.
namespace vx {
int SharedLibraryAnchor() { return 0; }
}  // namespace vx
