// Runs the example class of docs/ARCHITECTURE.md ("Writing a script class")
// and checks that the document shows exactly this code.

#include "ScriptClassExample.h"

#include "platform/brisol/Collector.h"
#include "platform/brisol/Invoke.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using brisol::New;
using brisol::Ref;

// The fixtures folder's parent is the tests folder (the path is only taken
// apart, never opened: the fixtures folder need not exist).
const std::filesystem::path kTests = std::filesystem::path(ORVEX_TEST_FIXTURES).parent_path();

// A file that cannot be opened gives an empty string, not an error. For the document, that makes
// the search for the section heading fail, so the test stops there.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ScriptClassExample, TheDocumentShowsTheExampleThatRuns)
{
    const std::string document = ReadFile(kTests.parent_path() / "docs" / "ARCHITECTURE.md");
    const size_t section = document.find("## Writing a script class");
    ASSERT_NE(section, std::string::npos);
    const std::string open = "```cpp\n";
    // The search starts at the section heading, so code blocks earlier in the document are passed
    // over.
    const size_t start = document.find(open, section);
    ASSERT_NE(start, std::string::npos);
    const size_t end = document.find("```\n", start + open.size());
    ASSERT_NE(end, std::string::npos);
    // Cuts out the text between the fences. The line break before the closing fence is kept, so it
    // must match the one at the end of the header.
    const std::string shown = document.substr(start + open.size(), end - start - open.size());
    EXPECT_EQ(shown, ReadFile(kTests / "platform" / "brisol" / "ScriptClassExample.h"));
}

TEST(ScriptClassExample, TheLibraryRegistersAndItsShipsWork)
{
    Game::RegisterGameClasses();
    const brisol::Image* image = brisol::GetImageByName("Bilm");
    for (const char* name : {"IDamageable", "SankHandler", "Vessel", "Ship"})
        EXPECT_NE(brisol::FindClass(image, "Game", name), nullptr) << name;
    EXPECT_TRUE(Game::Ship::StaticClass()->IsSubclassOf(Game::IDamageable::StaticClass()));
    EXPECT_TRUE(brisol::NewObject(Game::Vessel::StaticClass()).IsNull()) << "abstract";

    // The reset comes before the assignment because it would put s_Afloat back to its initial 0.
    // With 2 ships afloat, the sinking below reports 1.
    brisol::ResetClassStatics();
    *Game::Ship::s_Afloat = 2;
    Ref<Game::Ship> ship = New<Game::Ship>();
    EXPECT_EQ(ship->hull, 10) << "the parent's ctor() ran";
    EXPECT_EQ(ship->Cost(), 1000);

    Ref<brisol::List<int32_t>> sunk = New<brisol::List<int32_t>>();
    // The list is bound as the closure's first argument, so the handler receives it together with
    // the number passed to Invoke.
    ship->Sank.Add(brisol::MakeClosure<Game::SankHandler>(
        [](Ref<brisol::List<int32_t>> log, int32_t left) { log->Add(left); }, sunk));
    Ref<Game::IDamageable> target = ship;
    // The first hit goes through the interface and takes hull from 10 to 6, which raises nothing.
    // The second takes it to 0, so Sank fires once with --2, which is 1.
    target->Hit(4);
    ship->Hit(6);
    ASSERT_EQ(sunk->get_Count(), 1);
    EXPECT_EQ((*sunk)[0], 1);

    for (int32_t crate : {3, 0, 1, 0, 2})
        ship->cargo->Add(crate);
    Ref<brisol::Exception> exception;
    // Update drops the two empty crates and sorts the rest, turning 3, 0, 1, 0, 2 into 1, 2, 3.
    brisol::InvokeByName(ship.Get(), "Update", nullptr, 0, &exception);
    ASSERT_TRUE(exception.IsNull());
    std::vector<int32_t> cargo;
    for (int32_t crate : *ship->cargo)
        cargo.push_back(crate);
    EXPECT_EQ(cargo, (std::vector<int32_t>{1, 2, 3}));

    Ref<Game::Ship> escort = New<Game::Ship>();
    Ref<brisol::IEnumerator> sinking = ship->Sink(escort, 2);
    int32_t steps = 0;
    // Two yields make MoveNext() return true twice. The third call resumes after the second yield,
    // adds the last point of hull and returns false, so the escort goes from 10 to 12 in 2 steps.
    while (sinking->MoveNext())
        ++steps;
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(escort->hull, 12);

    // Hit is bound by IDamageable's Bind, not by Ship's, and the call still finds it on the ship.
    // The C++ exception it raises is handed back through the last argument.
    brisol::InvokeByName(ship.Get(), "Hit", std::vector<Ref<brisol::Object>>{brisol::Box(int32_t{-1})}.data(), 1,
                         &exception);
    ASSERT_FALSE(exception.IsNull());
    EXPECT_EQ(exception->GetClass(), brisol::ArgumentOutOfRangeException::StaticClass());
}

} // namespace
