// Anchors the Kelo.Platform module; its screens and helpers register themselves from here as they arrive.
namespace kelo::platform {
int moduleVersion() { return 1; }
} // namespace kelo::platform
