// Keeps the sequence data library non-empty while its parts arrive.
namespace morv8 { int SeqdataPlaceholder() { return 0; } }
