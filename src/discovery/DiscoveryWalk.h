#pragma once
// The screenshot walk's steps for the jobs tab, search and hot jobs.
namespace kelo {

void addJobsWalkSteps();

} // namespace kelo
