#pragma once

namespace kelo {

// The walk steps that take every action a student can take that writes to the server, through the
// real screens and taps, from a first start to a later one.
void addActionWalkSteps();

} // namespace kelo
