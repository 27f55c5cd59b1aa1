#pragma once
namespace Nimbo {
// Hands the description of every event class of the game to the registry (once).
void RegisterEventCatalogue();
} // namespace Nimbo
