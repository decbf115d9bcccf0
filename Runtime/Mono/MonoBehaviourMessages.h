#pragma once

// Engine messages sent to script components by name or id reach the method
// in the message's slot of the class's cache; registered for class 114 when
// the class initialises.
void RegisterMonoBehaviourMessageHandler();
