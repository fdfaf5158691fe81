#pragma once
// Reads a table file: one JSON object whose "mDataMap" maps id texts to rows
// (or, for list tables, whose "mDataList" is an array of rows), each row
// mapped onto its fields by name. Types are strict: a text where an int
// belongs is an error, never a conversion, except in a field marked lenient.
// Members the row class lacks are ignored; a missing or null member keeps
// the field's zero value. A repeated id holds its last row, in the place
// where it first stood.
//
//   std::string why;
//   std::shared_ptr<Configs::MapAll> table = Configs::ReadTable<Configs::MapAll>(text, &why);
//   if (!table) Report(why);   // e.g. mDataMap["3"].world_index: expected an integer, found string
#include <memory>
#include <string>
#include <string_view>

#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/TableSax.h"

namespace Configs {

// Null, with the reason in `error`, when the text is not a table of T: not
// JSON (the parser's reason), nested too deep (logged, naming the table), or
// a value of the wrong shape (where it stands, and what was found).
template <class T>
requires MapTable<T> || ListTable<T> std::shared_ptr<T> ReadTable(std::string_view text,
                                                                  std::string* error) {
  return detail::TableSax<T>(T::Name).Read(text, error);
}

}  // namespace Configs
