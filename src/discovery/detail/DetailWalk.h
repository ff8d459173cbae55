#pragma once
// The detail screens in the --screenshots walk, against the demo data.
namespace kelo {

void addDetailWalkSteps();

} // namespace kelo
