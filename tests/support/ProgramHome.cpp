#include "tests/support/ProgramHome.h"

#include "tests/support/TemporaryHome.h"

namespace
{
// Set during static initialisation, so before any test asks for a folder.
TemporaryFolder s_Home;
const ScopedEnvironmentVariable s_HomeVariable("ORVEX_HOME", s_Home.Path().c_str());
} // namespace

const std::string& ProgramHome()
{
    return s_Home.Path();
}
