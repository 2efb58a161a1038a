/*
 * Exercises the loading of text documents by a path relative to Assets/Resources. The fixture
 * writes a small tree to disk and registers a ResourcesService on its engine, and the static calls
 * of Resources then answer from that tree. A path that resolves gives a document, an absent one
 * gives an empty result in silence, and a refused one gives an empty result and a log line. A
 * second fixture adds symbolic links to the same tree.
 */
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/store/temp_folder.h"

namespace {

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        folder.write("Assets/Resources/Levels/TUTORIAL/Tutorial1.json", "{\"tutorialInd\":0}");
        // This file and the next differ only in the extension, so a request for "Levels/Both"
        // could mean either.
        folder.write("Assets/Resources/Levels/Both", "exact");
        folder.write("Assets/Resources/Levels/Both.json", "with extension");
        folder.write("Assets/Resources/notes.txt", "plain text");
        // This file and secret.json really exist outside Resources, so a path that got out would
        // load something and fail the test.
        folder.write("Assets/outside.json", "outside Resources");
        folder.write("secret.json", "outside Assets");
        engine.addService<ResourcesService>(folder.path() / "Assets");
    }

    // Declared before the engine, so it is destroyed after it and the files outlast the service
    // that reads them.
    TempFolder folder;
    Engine engine;
};

TEST_F(ResourcesTest, LoadsByPathWithOrWithoutTheExtensionAndKeepsTheName) {
    // The three spellings mean the same file; a leading "./" and a doubled slash make no
    // difference, and the name comes out without folder or extension.
    for (std::string_view path : {"Levels/TUTORIAL/Tutorial1", "Levels/TUTORIAL/Tutorial1.json",
                                  "./Levels/TUTORIAL//Tutorial1"}) {
        const std::optional<TextAsset> asset = Resources::loadText(path);
        ASSERT_TRUE(asset) << path;
        EXPECT_EQ(asset->name, "Tutorial1");
        EXPECT_EQ(asset->text, "{\"tutorialInd\":0}");
    }
    const std::optional<TextAsset> notes = Resources::loadText("notes.txt");
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->name, "notes");
    EXPECT_EQ(notes->text, "plain text");
}

TEST_F(ResourcesTest, TheJsonDocumentComesBeforeAFileOfTheExactName) {
    EXPECT_EQ(Resources::loadText("Levels/Both")->text, "with extension");
}

TEST_F(ResourcesTest, AMissingResourceIsNothingAndNotAnError) {
    Log::Capture log;
    EXPECT_FALSE(Resources::loadText("Levels/TUTORIAL/Tutorial2"));
    // A folder and an empty path count as absent, just like a file that does not exist.
    EXPECT_FALSE(Resources::loadText("Levels/TUTORIAL"));
    EXPECT_FALSE(Resources::loadText(""));
    EXPECT_TRUE(Resources::listDocuments("Levels/NO_SUCH_LIST").empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheResourcesFolder) {
    // Written without its extension, since ".json" is tried on a path: a lookup that accepted
    // absolute paths would find secret.json.
    const std::string absolute = (folder.path() / "secret").string();
    // "a/../../outside" goes into a, up to Resources and up again to Assets, where outside.json
    // lies. "Levels/../notes.txt" would end at a real file inside Resources and is refused all the
    // same, so the ".." itself decides, not the place it leads to.
    for (std::string_view path :
         {std::string_view(absolute), std::string_view("/etc/x"), std::string_view("../outside"),
          std::string_view("a/../../outside"), std::string_view("Levels/../../outside"),
          std::string_view("Levels/../notes.txt"), std::string_view("..")}) {
        Log::Capture log;
        EXPECT_FALSE(Resources::loadText(path)) << path;
        EXPECT_TRUE(Resources::listDocuments(path).empty()) << path;
        // One line comes from loadText and one from listDocuments, as both refuse the path.
        ASSERT_EQ(log.lines().size(), 2u) << path;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find(path), std::string::npos) << log.lines()[0].text;
    }
}

TEST_F(ResourcesTest, RefusesAPathWithANulByte) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the bytes after the NUL, where a plain C string would end. Cut off at
    // that point, "Levels/TUTORIAL/Tutorial1\0.txt" would name a document that exists, so the path
    // has to be refused before it reaches the file system.
    for (std::string_view path : {"Levels/TUTORIAL/Tutorial1\0.txt"sv, "Levels/Both\0/../x"sv,
                                  "\0"sv, "Levels/TUTORIAL\0"sv}) {
        Log::Capture log;
        EXPECT_FALSE(Resources::loadText(path)) << path;
        EXPECT_TRUE(Resources::listDocuments(path).empty()) << path;
        ASSERT_EQ(log.lines().size(), 2u) << path;
        EXPECT_NE(log.lines()[0].text.find("NUL"), std::string::npos) << log.lines()[0].text;
    }
}

// Links placed in Resources: a file and a folder that lead outside it, and one that stays in.
class ResourcesLinkTest : public ResourcesTest {
protected:
    void SetUp() override {
        // The base has to run first: the links are placed in the folders it creates, and two of
        // them point to files it writes.
        ResourcesTest::SetUp();
        folder.write("Outside/Qel0099.json", "outside document");
        const std::filesystem::path resources = folder.path() / "Assets/Resources";
        std::filesystem::create_symlink(folder.path() / "secret.json",
                                        resources / "Levels/Secret.json");
        std::filesystem::create_symlink(folder.path() / "Outside", resources / "Levels/LINKED");
        std::filesystem::create_symlink(folder.path() / "Outside/Qel0099.json",
                                        resources / "Levels/TUTORIAL/Qel0099.json");
        std::filesystem::create_symlink(resources / "Levels/TUTORIAL/Tutorial1.json",
                                        resources / "Levels/Alias.json");
    }
};

TEST_F(ResourcesLinkTest, ALinkOutOfResourcesIsRefusedAndLogged) {
    // The first path is itself a link to a file; the second is an ordinary file reached through a
    // linked folder.
    for (std::string_view path : {"Levels/Secret", "Levels/LINKED/Qel0099"}) {
        Log::Capture log;
        EXPECT_FALSE(Resources::loadText(path)) << path;
        ASSERT_EQ(log.lines().size(), 1u) << path;
        EXPECT_NE(log.lines()[0].text.find("symbolic link"), std::string::npos);
    }
    Log::Capture log;
    EXPECT_TRUE(Resources::listDocuments("Levels/LINKED").empty());
    std::vector<std::string> tutorial;
    for (const TextAsset& document : Resources::listDocuments("Levels/TUTORIAL"))
        tutorial.push_back(document.name);
    EXPECT_EQ(tutorial, std::vector<std::string>{"Tutorial1"});
    // Two refusals, two lines: the linked folder, and the link Qel0099 that is left out of the
    // TUTORIAL list.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(ResourcesLinkTest, ALinkThatStaysInsideResourcesIsFollowed) {
    const std::optional<TextAsset> alias = Resources::loadText("Levels/Alias");
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->text, "{\"tutorialInd\":0}");
}

TEST_F(ResourcesTest, ListsTheDocumentsOfAFolderInNameOrder) {
    // "Qel0001-b.json" sorts before "Qel0001.json" as a file name; the resource names decide.
    for (const char* name : {"Qel0010", "Qel0001-b", "Qel0002", "Qel0001"})
        folder.write(std::string("Assets/Resources/Levels/MAIN_LEVELS/") + name + ".json", name);
    // The text file and the document in the subfolder must both stay out of the list, which takes
    // only JSON files directly in the folder.
    folder.write("Assets/Resources/Levels/MAIN_LEVELS/readme.txt", "not a document");
    folder.write("Assets/Resources/Levels/MAIN_LEVELS/Old/Qel0000.json", "in a subfolder");

    std::vector<std::string> names;
    for (const TextAsset& document : Resources::listDocuments("Levels/MAIN_LEVELS/")) {
        // Each file was written with its own name as its text, so this catches a text paired with
        // the wrong name.
        EXPECT_EQ(document.text, document.name);
        names.push_back(document.name);
    }
    // '-' comes before '.' in character order, but the end of a name comes before both, so
    // "Qel0001" goes ahead of "Qel0001-b" once the extension is gone.
    EXPECT_EQ(names, (std::vector<std::string>{"Qel0001", "Qel0001-b", "Qel0002", "Qel0010"}));
}

}  // namespace
