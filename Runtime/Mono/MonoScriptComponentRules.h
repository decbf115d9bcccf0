#pragma once

// The script-component rules the object model asks of the bridge (adding a
// script by class, finding a component by its script, describing one):
// installed while the script component class is initialised.
void InstallMonoScriptComponentRules();
void RemoveMonoScriptComponentRules();
