#pragma once
// EventProcessed is defined beside Event<T>, which raises it after every other event.
#include "src/core/events/Event.h"
