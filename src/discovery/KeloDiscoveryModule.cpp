// Anchors the Kelo.Discovery module; its screens and helpers register themselves from here as they arrive.
namespace kelo::discovery {
int moduleVersion() { return 1; }
} // namespace kelo::discovery
