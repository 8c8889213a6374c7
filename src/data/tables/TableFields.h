/*
 * Walks the properties of a row, handing the visitor each one's name and a reference to its value.
 * The JSON code uses the walk to print a row, to collect the allowed member names and to fill a
 * row. The value types differ, so a visitor has to accept all of them, as a generic lambda does.
 */
#pragma once

// Every property of each row type, by name, in file order. Serves the JSON form in both directions, so
// adding a property is one line here.

#include <concepts>
#include <type_traits>

#include "data/tables/GAME_CONSTANT.h"
#include "data/tables/ITEMS.h"
#include "data/tables/ITEMS_TYPE.h"
#include "data/tables/LEVEL.h"

// Ignores const, so one VisitFields serves both a const row being printed and a mutable row being
// filled.
template <class R, class Row>
concept RowOf = std::same_as<std::remove_const_t<R>, Row>;

// The constraint picks the overload by row type. The strings are the JSON member names, so
// changing one makes existing documents fail to read.
template <RowOf<GAME_CONSTANT_DATA> R, class Visitor>
void VisitFields(R& row, Visitor&& visit)
{
    visit("ID", row.ID);
    visit("DESCRIPTION", row.DESCRIPTION);
    visit("INT_VALUE", row.INT_VALUE);
    visit("FLOAT_VALUE", row.FLOAT_VALUE);
    visit("STRING_VALUE", row.STRING_VALUE);
    visit("INT_ARRAY", row.INT_ARRAY);
    visit("FLOAT_ARRAY", row.FLOAT_ARRAY);
    visit("STRING_ARRAY", row.STRING_ARRAY);
}

template <RowOf<ITEMS_DATA> R, class Visitor>
void VisitFields(R& row, Visitor&& visit)
{
    visit("ID", row.ID);
    visit("NAME", row.NAME);
    visit("DESCRIPTION", row.DESCRIPTION);
    visit("TYPE", row.TYPE);
    visit("INIT_COUNT", row.INIT_COUNT);
    visit("ATLAS", row.ATLAS);
    visit("ICON", row.ICON);
    visit("COMMENT", row.COMMENT);
}

template <RowOf<ITEMS_TYPE_DATA> R, class Visitor>
void VisitFields(R& row, Visitor&& visit)
{
    visit("ID", row.ID);
    visit("NAME", row.NAME);
    visit("DESCRIPTION", row.DESCRIPTION);
    visit("ATLAS", row.ATLAS);
    visit("ICON", row.ICON);
    visit("COMMENT", row.COMMENT);
}

template <RowOf<LEVEL_DATA> R, class Visitor>
void VisitFields(R& row, Visitor&& visit)
{
    visit("ID", row.ID);
    visit("NAME", row.NAME);
    visit("DESCRIPTION", row.DESCRIPTION);
    visit("NEXT_ID", row.NEXT_ID);
    visit("CHAPTER_ID", row.CHAPTER_ID);
    visit("INDEX", row.INDEX);
    visit("SCENE", row.SCENE);
    visit("ATLAS", row.ATLAS);
    visit("ICON", row.ICON);
    visit("COMMENT", row.COMMENT);
}
