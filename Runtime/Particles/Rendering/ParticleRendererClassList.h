#pragma once

// The particle renderer's class, registered with the particle library's
// other classes.
void RegisterParticleRendererClasses();
