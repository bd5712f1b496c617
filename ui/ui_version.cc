// Keeps the UI library non-empty while its parts arrive.
namespace morv8 { int UiPlaceholder() { return 0; } }
