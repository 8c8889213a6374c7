/*
 * Copies a level's record and updates its scores: on a new record, results of 80 then 50 leave
 * score 50 and bestScore 80.
 */
#include "save/records/ObjLevelRecord.h"

#include <algorithm>

ObjLevelRecord::ObjLevelRecord(const ObjLevelRecord& other)
    : levelID(other.levelID), score(other.score), bestScore(other.bestScore), levelState(other.levelState) {}

void ObjLevelRecord::UpdateScore(std::int32_t newScore) {
  score = newScore;
  bestScore = std::max(bestScore, newScore);
}
