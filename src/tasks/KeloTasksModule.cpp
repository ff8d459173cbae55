// Anchors the Kelo.Tasks module; its screens and helpers register themselves from here as they arrive.
namespace kelo::tasks {
int moduleVersion() { return 1; }
} // namespace kelo::tasks
