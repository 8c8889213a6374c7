/*
 * Copies the first-game flag, the only state this record holds.
 */
#include "save/records/ObjOtherRecord.h"

ObjOtherRecord::ObjOtherRecord(const ObjOtherRecord& other) : m_isFirstGame(other.m_isFirstGame) {}
