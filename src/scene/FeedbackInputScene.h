#pragma once
// The game scene's feedback and input services: the "FeedbackEventManager" object (with its audio
// source and the shipped feedback table), "VibrationsManager", "SFX" (with its own audio source and
// clips), "TouchInputManager" and "EscapeManager".
namespace stilt {

void BuildFeedbackAndInput();

} // namespace stilt
