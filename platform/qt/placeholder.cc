// Keeps the Qt platform library non-empty while it has no other sources.
namespace morv8::platform::qt {
int PlaceholderSymbol() { return 0; }
}  // namespace morv8::platform::qt
