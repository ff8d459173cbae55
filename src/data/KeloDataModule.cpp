// Anchors the Kelo.Data module; its screens and helpers register themselves from here as they arrive.
namespace kelo::data {
int moduleVersion() { return 1; }
} // namespace kelo::data
