// Placeholder until the sequence hash lands.
namespace morv8 { int Morv2Placeholder() { return 0; } }
