// Anchors the Kelo.Resources module; its screens and helpers register themselves from here as they arrive.
namespace kelo::resources {
int moduleVersion() { return 1; }
} // namespace kelo::resources
