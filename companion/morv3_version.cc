// Version of our companion library implementation, for diagnostics.
namespace morv8 {
const char* Morv3Version() { return "morv3 1"; }
}  // namespace morv8
