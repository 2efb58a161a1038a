/*
 * Builds the board of level tiles from a folder of pictures and a folder of documents. Each build
 * rereads both folders, shrinks the pictures into an atlas, destroys the old tiles and lays new
 * ones row by row. Pictures, documents and tiles are tied together only by their index, so the
 * lists must keep the same order. placeOf turns such an index into a spot on the board; gridCellOf
 * and listPosition lead from a point back to an index.
 */
#include "authoring/image_grid_generator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "authoring/level_image.h"
#include "authoring/makers_folder.h"
#include "authoring/thumbnail_atlas.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/files/folder_files.h"
#include "platform/files/rename_batch.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/texture.h"

namespace fs = std::filesystem;

namespace {
// A file that cannot be opened gives an empty string.
std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Whether row y of the picture holds anything but the colour of its first pixel.
bool rowHasContent(const Texture& texture, int y) {
    const std::vector<uint8_t>& rgba = texture.rgba();
    const size_t width = static_cast<size_t>(texture.width());
    const uint8_t* row = rgba.data() + static_cast<size_t>(y) * width * 4;
    // Every third pixel is enough to find content. Only red, green and blue are compared, and
    // differences of up to 4 pass as background.
    for (size_t x = 0; x < width; x += 3)
        for (size_t channel = 0; channel < 3; ++channel)
            if (std::abs(row[x * 4 + channel] - rgba[channel]) > 4) return true;
    return false;
}

// A tall picture becomes the square around the rows where it differs from its corner's colour:
// the level, wherever the capture's framing put it.
void cropAroundLevel(Sprite& sprite) {
    const Texture& texture = *sprite.texture;
    const int width = texture.width(), height = texture.height();
    // Pictures no taller than they are wide, or with fewer pixels than their size calls for, stay
    // whole.
    if (height <= width || texture.rgba().size() < static_cast<size_t>(width) * height * 4) return;
    int low = 0, high = height - 1;
    while (low < height && !rowHasContent(texture, low)) ++low;
    while (high > low && !rowHasContent(texture, high)) --high;
    // A picture of one colour has no content rows and is cropped around its middle. Otherwise, at
    // 100 wide and 200 high with content in rows 40 to 119, the middle is 79.5 and the square
    // starts at 29.5; the clamp keeps it inside the picture.
    const float middle = low >= height ? height / 2.0f : (low + high) / 2.0f;
    sprite.y = std::clamp(middle - width / 2.0f, 0.0f, static_cast<float>(height - width));
    sprite.height = static_cast<float>(width);
}
}  // namespace

void ImageGridGenerator::readLevelFiles() {
    const MakersLevelFolders folders = MakersLevels::folders();
    // Only empty paths are filled in, so folders set beforehand are kept.
    if (jsonFolderPath.empty()) jsonFolderPath = folders.documents.string();
    if (imageFolderPath.empty()) imageFolderPath = folders.pictures.string();
    // A batch of renames that a crash cut short is settled before the names are paired.
    std::string error;
    for (const std::string* folder : {&imageFolderPath, &jsonFolderPath})
        if (!Files::recoverRenames(*folder, &error)) Log::warning("ImageGridGenerator: " + error);
    levelImgDATAList.clear();
    listJsonData.clear();
    // Each picture is decoded and shrunk into the atlas at once: only one full picture is held.
    ThumbnailAtlas atlas;
    for (const std::string& name : Files::listFiles(imageFolderPath, ".png")) {
        LevelImgDATA picture;
        picture.imgPath = (fs::path(imageFolderPath) / name).string();
        const std::string bytes = readWhole(picture.imgPath);
        std::string problem;
        if (auto texture = Texture::decodePng({bytes.begin(), bytes.end()}, name, &problem)) {
            const std::shared_ptr<Sprite> whole = Sprite::whole(texture, name);
            if (cropToSquare) cropAroundLevel(*whole);
            picture.sprite =
                atlas.add(*texture, whole->x, whole->y, whole->width, whole->height, name);
        } else
            Log::warning("ImageGridGenerator: " + picture.imgPath + ": " + problem);
        // Added even when decoding failed, with no sprite, so that later pictures keep their index
        // and still meet their own documents.
        levelImgDATAList.push_back(std::move(picture));
    }
    for (const std::string& name : Files::listFiles(jsonFolderPath, ".json"))
        listJsonData.push_back(readWhole(fs::path(jsonFolderPath) / name));
    numOfLevels = static_cast<int>(levelImgDATAList.size());
    // A mismatch is only reported: the pictures set the number of tiles, and those past the last
    // document go without one.
    if (listJsonData.size() != levelImgDATAList.size())
        Log::warning("ImageGridGenerator: " + std::to_string(listJsonData.size()) +
                     " documents in " + jsonFolderPath + " for " + std::to_string(numOfLevels) +
                     " pictures in " + imageFolderPath);
}

Vec2 ImageGridGenerator::pictureSize() const {
    for (const LevelImgDATA& picture : levelImgDATAList)
        if (picture.sprite && picture.sprite->height > 0)
            return {pictureHeight * picture.sprite->width / picture.sprite->height, pictureHeight};
    return {pictureHeight, pictureHeight};
}

void ImageGridGenerator::generateImageGrid() {
    if (showTags && tagLabel) tagLabel->setActive(true);
    readLevelFiles();
    for (Node* tile : levelImgsList) tile->destroy();
    levelImgsList.clear();
    positionsGrid.clear();
    // Listed with the same folder and ending as the texts in listJsonData, so that index i names
    // the document whose text is at i.
    const std::vector<std::string> documentNames = Files::listFiles(jsonFolderPath, ".json");
    for (int i = 0; i < numOfLevels && levelImagePrefab; ++i) {
        // With 8 columns, index 10 falls in row 1, column 2; its tile is named "1 2" and shows the
        // number 11.
        const int c = i % cols, r = i / cols;
        Node& tile = instantiate(levelImagePrefab, node());
        tile.setPosition(placeOf(i));
        tile.name = std::to_string(r) + " " + std::to_string(c);
        if (auto* number = tile.getComponentInChildren<TextMesh>(true))
            number->text = std::to_string(i + 1);
        const LevelImgDATA& picture = levelImgDATAList[static_cast<size_t>(i)];
        if (Node* spriteChild = tile.findChild("Sprite")) {
            spriteChild->setLocalPosition(Vec3(0.0f));
            if (auto* renderer = spriteChild->getComponent<SpriteRenderer>()) {
                renderer->sprite = picture.sprite;
                renderer->pivot = {0.0f, 0.0f};
                renderer->pixelsPerUnit = 100.0f;
                // Scales each picture to the same shown height: 200 pixels are 2 units, so the
                // scale is 2.6 / 2 = 1.3. The lower limit avoids a division by zero.
                const float height = picture.sprite ? picture.sprite->height / 100.0f : 1.0f;
                spriteChild->setLocalScale(Vec3(pictureHeight / std::max(height, 0.01f)));
            }
        }
        // Opens a new row at the first tile and whenever the last row is full.
        if (positionsGrid.empty() || static_cast<int>(positionsGrid.back().size()) == cols)
            positionsGrid.emplace_back();
        positionsGrid.back().push_back(tile.position());
        levelImgsList.push_back(&tile);
        if (auto* image = tile.getComponent<LevelImage>()) {
            image->positionInList = i;
            // Tiles share the generator's own list, not a copy, so they see it change.
            image->listOfAllLevelImgs = &levelImgsList;
            image->levelImgPath = picture.imgPath;
            image->path_img = picture.imgPath;
            if (i < static_cast<int>(listJsonData.size())) {
                image->jsonTextData = listJsonData[static_cast<size_t>(i)];
                image->path_json =
                    (fs::path(jsonFolderPath) / documentNames[static_cast<size_t>(i)]).string();
            }
            if (showTags) image->showTag();
            // A plain text search: the tag shows whenever the word occurs in the document,
            // whatever value follows it.
            if (image->R_TAG)
                image->R_TAG->setActive(image->jsonTextData.find("isRepeating") !=
                                        std::string::npos);
        }
        // The picking box covers the picture.
        if (auto* box = tile.getComponent<BoxCollider>()) {
            const Vec2 size = pictureSize();
            box->center = {size.x / 2.0f, size.y / 2.0f, 0.0f};
            box->size = {size.x, size.y, 0.2f};
        }
    }
    // Raised last, after the tiles are in place, and also when no tile was built.
    ++generation_;
}

Vec3 ImageGridGenerator::placeOf(int position) const {
    // Only a negative position or a board without columns falls back to the template's spot; a
    // position past the last tile still gets the place it would have.
    if (position < 0 || cols <= 0) return templatePosition;
    const float c = static_cast<float>(position % cols), r = static_cast<float>(position / cols);
    // Rows run downwards along the node's own axes: with 8 columns and gaps of 3, position 10 lies
    // 6 to the right and 3 down.
    return templatePosition + gapHorizontal * c * node().right() - gapVertical * r * node().up();
}

Vec2 ImageGridGenerator::gridCellOf(Vec3 point) const {
    // A cell reaches half a gap beyond its picture on either side.
    const Vec2 size = pictureSize();
    // With pictures of 2.6 by 2.6 and gaps of 3 the offsets are 0.2 and 2.8, so column 2, whose
    // picture starts at 6, is already reached at 5.8.
    const float offsetX = (gapHorizontal - size.x) / 2.0f;
    const float offsetY = size.y + (gapVertical - size.y) / 2.0f;
    // Points left of the board count as column 0, but nothing limits the column on the right.
    // Plain x and y are used, so the node must not be rotated for this to match placeOf.
    const float column = std::trunc(
        std::clamp(point.x - templatePosition.x + offsetX, 0.0f, 100000.0f) / gapHorizontal);
    const float row = std::trunc((templatePosition.y + offsetY - point.y) / gapVertical);
    return {row, column};
}

int ImageGridGenerator::listPosition(Vec2 cell) const {
    // Row 1, column 2 gives 10 with 8 columns. The result is not checked against the number of
    // levels, and a column beyond the last runs on into the next row.
    return static_cast<int>(cell.x) * cols + static_cast<int>(cell.y);
}
