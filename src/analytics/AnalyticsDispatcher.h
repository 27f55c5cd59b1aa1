#pragma once
// Turns every marked event into an analytics record, adds the global parameters and raises
// AnalyticsEventInvoked for the service adapters. It hears EventProcessed, which the bus raises
// after each event, so records go out in the order of the deliveries.
//
// A parameter of the event itself wins over a global one of the same name ("LevelIndex" of
// LevelStarted); of two global registrations of one name the first wins.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "src/core/events/AnalyticsParameterRegistered.h"

namespace Nimbo {
class EventProcessed;
}

class AnalyticsDispatcher : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    void OnEventProcessed(const Nimbo::EventProcessed& eventData);
    void OnAnalyticsParameterRegistered(const AnalyticsParameterRegistered& e);
    // Adds each registered parameter the map does not hold yet, valued now.
    void AddRegisteredParameters(std::map<std::string, std::string>& parameters) const;

    const std::vector<Nimbo::EventPtr<AnalyticsParameterRegistered>>& registeredParameters() const {
        return registered;
    }

private:
    // In arrival order, for the dispatcher's whole life.
    std::vector<Nimbo::EventPtr<AnalyticsParameterRegistered>> registered;
    bool listening = false;
};
