#pragma once
// LevelEditor: the makers' grid editor. It holds the level as three grids indexed [editor row,
// column] (editor row 0 is the bottom row of buttons, level row rows - 1 - r) and the placed
// sponges, builds the grid of buttons, and saves a level document into the main level folder
// (the previous text kept in a backup), then opens "SingleLevel". Every change is a step of its
// undo history; a sweep of the pointer is one step.
#include <optional>
#include <string>
#include <vector>

#include "authoring/draw_obj_data.h"
#include "authoring/editor_history.h"
#include "core/catalogue_enums.h"
#include "core/int_grid.h"
#include "core/level_document.h"
#include "platform/core/component.h"
#include "platform/core/node_template.h"
#include "platform/json/json.h"
#include "platform/render/color.h"
#include "platform/resources/text_asset.h"

class AlternativeVerisonOptions;
class ColorManager;
class LevelEditorBlock;
class PatternManager;
class Text;

class LevelEditor : public Component {
public:
    enum class EditorMode { placing_path = 0, placing_walls = 1, placing_drawObjects = 2 };

    static inline bool isEditingExistingLevel = false;
    int currentColorCode = 101;
    NodeTemplate button;  // one grid button, with a LevelEditorBlock wired to its pictures
    Node* buttonParent = nullptr;
    Vec2 buttonOrigin{0.0f};  // where the button of editor row 0, column 0 sits
    int rows = 10;
    int cols = 15;
    float buttonScale = 100.0f;
    Vec2 gridArea{0.0f};  // when set, buttonScale shrinks so that the whole grid fits in it
    Text* drawObjsText = nullptr;
    bool isSettingBorder = false;
    bool interactOnPointerEnter = false;
    bool isPattern = false;
    std::optional<TextAsset> levelAsset;
    IntGrid blocksGrid;
    IntGrid wallsGrid;
    IntGrid patternGrid;
    EditorMode currentMode = EditorMode::placing_path;
    std::vector<ColorEnum> drawColors;
    std::vector<PatternEnum> drawPatterns;
    ColorManager* colManager = nullptr;
    PatternManager* patternManager = nullptr;
    std::vector<DrawObjData> drawObjectsData;
    std::string saveFolder;
    bool isSaved = false;
    bool cameFromLevelOverview = false;
    static inline bool saveAsNew = false;
    // A document outside the board's road (daub edit FILE): opened and saved in place.
    static inline std::string editedFilePath;
    // The file the last save wrote, for the single-level scene to play.
    static inline std::string lastSavedPath;
    int currentPatternCode = 0;
    std::string currentTag;
    Json data;
    std::string levelAssetText;
    AlternativeVerisonOptions* alternativeVersionsOptions = nullptr;
    std::vector<Node*> currentGridButtons;
    std::optional<Json> originalLoadedJsonObj;

    void start() override;
    void update() override;

    void createField(bool generatingFromAsset);
    // What a click (or a sweep's entry) on the block does in the current mode.
    void interact(LevelEditorBlock& block);

    // The file's path, or nothing (the reason logged) when it was not written.
    std::optional<std::string> saveLevel();
    void goToLevelOverView();
    void setBorder();
    void setPattern();
    void setNormal();
    void clearDrawObjData();
    void undo();
    void redo();

    // The colour of a code; code 0 stands for the current colour.
    Color getCurrentColor(int code) const;
    void refreshDrawObjsText();
    // The level as it stands, as the save writes it (alternatives aside).
    LevelDocument currentDocument() const;
    // Bumped by every change of the level, so that watchers know to look again.
    int revision() const { return revision_; }
    // The list text of the placed sponges.
    std::string drawObjsListText() const;
    LevelEditorBlock* blockAt(int editorRow, int col) const;
    // A sweep's entry on a button: acts once per button until the pointer is released.
    void sweepOver(LevelEditorBlock& block);

private:
    friend class LevelEditorBlock;
    void loadFromBoard();
    void loadEditedFile();
    void placeDocumentContents(const LevelDocument& document);
    // The button of a level cell, none outside the grid: any int of a document is safe.
    LevelEditorBlock* blockOfCell(int levelRow, int col) const;
    void changed();
    EditorSnapshot snapshot() const;
    void restore(const EditorSnapshot& state);
    std::string saveName() const;
    // The file's text and the "AltIndex" it stores; nothing when the alternative mode has no
    // document or alternative to work on.
    std::optional<std::string> documentText(int& altIndexToStore) const;

    EditorHistory history_;
    int revision_ = 0;
    LevelEditorBlock* lastSwept_ = nullptr;
};
