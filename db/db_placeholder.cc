// Keeps the database library non-empty while its parts arrive.
namespace morv8 { int DbPlaceholder() { return 0; } }
