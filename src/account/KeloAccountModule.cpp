// Anchors the Kelo.Account module; its screens and helpers register themselves from here as they arrive.
namespace kelo::account {
int moduleVersion() { return 1; }
} // namespace kelo::account
