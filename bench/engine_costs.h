#pragma once

#include <string>

// tavrelo_bench --engine: times the engine's own work and prints it (as one
// JSON object with json). The pictures are taken from the assets folder.
int measureEngineCosts(const std::string& assets, bool json);
