/*
 * Extends the object from levelJson, adding a key only when the document has something to say,
 * except "alternatives", which is written even when empty.
 */
#include "analysis/generator/full_level_json.h"

#include "core/level_document_writer.h"

Json fullLevelJson(const LevelDocument& document) {
    Json json = levelJson(document);
    if (document.disableAfterFirstMove)
        json["disableAfterFirstMove"] = *document.disableAfterFirstMove;
    if (document.tutorialInd) {
        json["tutorialInd"] = *document.tutorialInd;
        // Written only beside tutorialInd; without one, its value is dropped.
        json["maxTutorialSeqInd"] = document.maxTutorialSeqInd;
    }
    if (document.difficulty != 0) json["difficulty"] = document.difficulty;
    Json& alternatives = json["alternatives"] = Json::array();
    for (const AlternativeData& alternative : document.alternatives)
        alternatives.push_back(alternativeEntry(alternative.difficulty, alternative.levelString));
    return json;
}
