// Anchors the Kelo.Signups module; its screens and helpers register themselves from here as they arrive.
namespace kelo::signups {
int moduleVersion() { return 1; }
} // namespace kelo::signups
