#pragma once

// Rect transforms hand the scripts their chance to re-apply driven values:
// while the scripting runtime runs, the rect-transform code's callback calls
// the script side's static RectTransform.SendReapplyDrivenProperties with the
// rect transform's script object. An exception there is logged.
void InstallRectTransformScriptHook();
void RemoveRectTransformScriptHook();
