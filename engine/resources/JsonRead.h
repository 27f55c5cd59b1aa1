#pragma once
// Everything a data loader needs to read designer JSON: nlohmann/json and JsonReader.
#include "engine/resources/JsonReader.h"
