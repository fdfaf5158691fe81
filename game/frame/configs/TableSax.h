#pragma once
// The table reader's one pass: nlohmann's SAX events go straight into rows,
// with no document built in between. Only what is rare or wrong (a list
// field's array, a value of the wrong shape) is gathered into a small JSON
// value first, so the reasons given are those of the value readers.
//
//   Configs::detail::TableSax<Configs::MapAll> sax(Configs::MapAll::Name);
//   std::shared_ptr<Configs::MapAll> table = sax.Read(text, &why);
//
// Rows share a key order, so each member's field is looked up by its place
// in the row and checked against the name seen there in the row before.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/util/BoundedJson.h"
#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/RowFields.h"
#include "game/frame/configs/TableValues.h"

namespace Configs::detail {

template <class T>
class TableSax {
  using Row = typename T::Row;
  static constexpr bool kMap = MapTable<T>;
  static constexpr std::string_view kMember = kMap ? "mDataMap" : "mDataList";

 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  explicit TableSax(std::string_view source) : source_(source) {}

  // Null, with the reason in `error`, when the text is not a table of T.
  std::shared_ptr<T> Read(std::string_view text, std::string* error) {
    const bool parsed =
        Json::sax_parse(text, this, nlohmann::json::input_format_t::json, true, false);
    // A refusal for depth comes before any other reason, as if the text had
    // been measured before the parse.
    if (tooDeep_ || (!parsed && engine::JsonNestingDepth(text) > engine::kMaxJsonDepth))
      return Fail(TooDeep(), error);
    if (!parsed) return Fail(message_.empty() ? "not JSON" : message_, error);
    if (!rootError_.empty()) return Fail(rootError_, error);
    if (!tableError_.empty()) return Fail(tableError_, error);
    if constexpr (kMap) {
      if (!earlierIds_.empty()) InFirstPlaces();
      if (!rowErrors_.empty())
        for (const std::string& id : table_->mDataMap.ids())
          if (auto it = rowErrors_.find(id); it != rowErrors_.end()) return Fail(it->second, error);
    } else {
      if (firstRowError_) return Fail(*firstRowError_, error);
    }
    return std::move(table_);
  }

  // ---- SAX events ----
  bool null() {
    if (Passing()) return Pass([&](auto& dom) { return dom.null(); });
    if (expect_ == Expect::Cell) return ResetCell(), true;
    return Value(Json());
  }
  bool boolean(bool v) {
    if (Passing()) return Pass([&](auto& dom) { return dom.boolean(v); });
    if (expect_ == Expect::Cell && !Lenient())
      if (auto* b = Member<bool>()) return *b = v, CellRead(), true;
    return Value(Json(v));
  }
  bool number_integer(number_integer_t v) {
    if (Passing()) return Pass([&](auto& dom) { return dom.number_integer(v); });
    if (expect_ == Expect::Cell && v >= INT_MIN && v <= INT_MAX && Integer(static_cast<int>(v)))
      return true;
    return Value(Json(v));
  }
  bool number_unsigned(number_unsigned_t v) {
    if (Passing()) return Pass([&](auto& dom) { return dom.number_unsigned(v); });
    if (expect_ == Expect::Cell && v <= INT_MAX && Integer(static_cast<int>(v))) return true;
    return Value(Json(v));
  }
  bool number_float(number_float_t v, const string_t& s) {
    if (Passing()) return Pass([&](auto& dom) { return dom.number_float(v, s); });
    if (expect_ == Expect::Cell && !Lenient())
      if (auto* f = Member<float>()) return *f = static_cast<float>(v), CellRead(), true;
    return Value(Json(v));
  }
  bool string(string_t& v) {
    if (Passing()) return Pass([&](auto& dom) { return dom.string(v); });
    if (expect_ == Expect::Skip) return Done(), true;
    if (expect_ == Expect::Cell && Text(v)) return true;
    return Value(Json(v));
  }
  bool binary(binary_t&) { return false; }  // never produced by a JSON text

  bool start_object(std::size_t n) {
    if (++depth_ > engine::kMaxJsonDepth) return tooDeep_ = true, false;
    if (Passing()) return Open(n, true);
    switch (expect_) {
      case Expect::Root:
        level_ = Level::Top;
        expect_ = Expect::None;
        return true;
      case Expect::Table:
        if constexpr (kMap) {
          level_ = Level::Rows;
          expect_ = Expect::None;
          return true;
        }
        return Open(n, true);
      case Expect::RowValue:
        StartRow();
        return true;
      case Expect::Cell:
        return Open(n, true);
      default:
        skipDepth_ = 1;
        return true;
    }
  }
  bool start_array(std::size_t n) {
    if (++depth_ > engine::kMaxJsonDepth) return tooDeep_ = true, false;
    if (Passing()) return Open(n, false);
    if constexpr (!kMap) {
      if (expect_ == Expect::Table) {
        level_ = Level::Rows;
        expect_ = Expect::RowValue;
        return true;
      }
    }
    if (expect_ == Expect::None || expect_ == Expect::Skip) {
      skipDepth_ = 1;
      return true;
    }
    return Open(n, false);
  }
  bool key(string_t& k) {
    if (Passing()) return Pass([&](auto& dom) { return dom.key(k); });
    if (level_ == Level::Top) {
      expect_ = Expect::Skip;
      if (k == kMember) StartTable();
    } else if (level_ == Level::Rows) {
      id_ = k;
      expect_ = Expect::RowValue;
    } else {
      cell_ = FieldAt(position_++, k);
      expect_ = cell_ < 0 ? Expect::Skip : Expect::Cell;
    }
    return true;
  }
  bool end_object() {
    --depth_;
    if (Passing()) return Close([&](auto& dom) { return dom.end_object(); });
    if (level_ == Level::Row) {
      EndRow();
    } else if (level_ == Level::Rows) {
      level_ = Level::Top;
    } else {
      level_ = Level::Root;
    }
    Done();
    return true;
  }
  bool end_array() {
    --depth_;
    if (Passing()) return Close([&](auto& dom) { return dom.end_array(); });
    level_ = Level::Top;  // only the rows of a list table are an array of ours
    Done();
    return true;
  }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    message_ = e.what();
    return false;
  }

 private:
  // What the next value is, at the level we are in.
  enum class Expect { Root, None, Skip, Table, RowValue, Cell };
  enum class Level { Root, Top, Rows, Row };
  using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

  struct Seen {
    std::string name;
    int field = -1;
  };

  static const std::vector<Field<Row>>& Fields() { return Row::Fields().all(); }

  std::string TooDeep() const {
    std::string why = std::string(source_) + ": JSON nested deeper than " +
                      std::to_string(engine::kMaxJsonDepth) + " levels; refused";
    engine::Log::Error(why);
    return why;
  }
  std::shared_ptr<T> Fail(std::string why, std::string* error) {
    if (error) *error = std::move(why);
    return nullptr;
  }

  // ---- values gathered whole, or skipped ----
  bool Passing() const { return skipDepth_ > 0 || dom_.has_value(); }
  template <class F>
  bool Pass(F&& event) {
    return dom_ ? event(*dom_) : true;
  }
  bool Open(std::size_t n, bool object) {
    if (skipDepth_ > 0) return ++skipDepth_, true;
    if (!dom_) {
      gathered_ = Json();
      dom_.emplace(gathered_, false);
    }
    ++domDepth_;
    return object ? dom_->start_object(n) : dom_->start_array(n);
  }
  template <class F>
  bool Close(F&& event) {
    if (skipDepth_ > 0) {
      if (--skipDepth_ == 0) Done();
      return true;
    }
    event(*dom_);
    if (--domDepth_ > 0) return true;
    dom_.reset();
    return Value(gathered_);
  }

  // ---- the table member and its rows ----
  void StartTable() {
    expect_ = Expect::Table;
    if constexpr (kMap) {
      // A repeated table member holds its last value; the ids before it
      // still say where each row stands.
      for (const std::string& id : table_->mDataMap.ids()) earlierIds_.push_back(id);
      rowErrors_.clear();
    } else {
      firstRowError_.reset();
    }
    table_ = std::make_shared<T>();
    tableError_.clear();
    rowCount_ = 0;
  }
  void StartRow() {
    level_ = Level::Row;
    expect_ = Expect::None;
    row_ = Row{};
    position_ = 0;
    cellErrors_.clear();
  }
  void EndRow() {
    level_ = Level::Rows;
    std::optional<std::string> failed;
    if (!cellErrors_.empty()) failed = cellErrors_.begin()->second;
    AddRow(std::move(row_), std::move(failed));
  }
  void AddRow(Row row, std::optional<std::string> failed) {
    if constexpr (kMap) {
      if (failed)
        rowErrors_.insert_or_assign(id_, std::move(*failed));
      else if (!rowErrors_.empty())
        rowErrors_.erase(id_);
      table_->mDataMap.Insert(id_, std::move(row));
    } else {
      if (failed && !firstRowError_) firstRowError_ = std::move(failed);
      table_->mDataList.push_back(std::move(row));
    }
    ++rowCount_;
  }
  void Done() { expect_ = level_ == Level::Rows && !kMap ? Expect::RowValue : Expect::None; }

  std::string RowPlace() const {
    if constexpr (kMap) return "mDataMap[\"" + id_ + "\"]";
    return "mDataList[" + std::to_string(rowCount_) + "]";
  }

  // A whole value that is not a cell read on the fast path.
  bool Value(const Json& j) {
    switch (expect_) {
      case Expect::Root:
        rootError_ = "expected a JSON object, found " + Found(j);
        break;
      case Expect::Table:
        if (!j.is_null())
          tableError_ = std::string(kMember) +
                        (kMap ? ": expected an object, found " : ": expected an array, found ") +
                        Found(j);
        break;
      case Expect::RowValue:
        AddRow(Row{}, RowPlace() + ": expected a row object, found " + Found(j));
        break;
      case Expect::Cell:
        CellValue(j);
        break;
      default:
        break;
    }
    Done();
    return true;
  }

  // ---- cells ----
  // The field of the member at `position`, or -1 when the row class has none.
  int FieldAt(std::size_t position, const string_t& name) {
    if (position < seen_.size() && seen_[position].name == name) return seen_[position].field;
    if (position >= seen_.size()) seen_.resize(position + 1);
    Seen& seen = seen_[position];
    seen.name = name;
    const auto& fields = Fields();
    auto it = std::find_if(fields.begin(), fields.end(),
                           [&](const Field<Row>& f) { return f.name == name; });
    seen.field = it == fields.end() ? -1 : static_cast<int>(it - fields.begin());
    return seen.field;
  }
  const Field<Row>& CellField() const { return Fields()[static_cast<std::size_t>(cell_)]; }
  bool Lenient() const { return CellField().lenient; }
  template <class V>
  V* Member() {
    auto* member = std::get_if<V Row::*>(&CellField().member);
    return member ? &(row_.**member) : nullptr;
  }
  void CellRead() {
    if (!cellErrors_.empty()) cellErrors_.erase(cell_);
    expect_ = Expect::None;
  }
  void CellFailed(std::string why) {
    cellErrors_.insert_or_assign(cell_, std::move(why));
    expect_ = Expect::None;
  }
  // Null keeps the field's zero value, also over an earlier member of the same name.
  void ResetCell() {
    static const Row zero{};
    std::visit([&](auto member) { row_.*member = zero.*member; }, CellField().member);
    CellRead();
  }
  bool Integer(int v) {
    if (int* i = Member<int>()) return *i = v, CellRead(), true;
    if (Lenient()) return false;
    if (float* f = Member<float>())
      return *f = static_cast<float>(static_cast<double>(v)), CellRead(), true;
    return false;
  }
  bool Text(string_t& v) {
    if (auto* s = Member<std::string>()) return *s = v, CellRead(), true;
    if (auto* s = Member<std::optional<std::string>>()) return *s = v, CellRead(), true;
    if (Lenient())
      if (int* i = Member<int>()) {
        if (!engine::Strings::TryParseInt(v, *i)) *i = 0;
        return CellRead(), true;
      }
    return false;
  }
  void CellValue(const Json& j) {
    if (j.is_null()) return ResetCell();
    const Field<Row>& field = CellField();
    if (field.lenient) {
      std::visit([&](auto member) { ReadLenient(j, row_.*member); }, field.member);
      return CellRead();
    }
    std::string why;
    const std::string where = RowPlace() + "." + std::string(field.name);
    if (std::visit([&](auto member) { return ReadValue(j, row_.*member, where, &why); },
                   field.member))
      CellRead();
    else
      CellFailed(std::move(why));
  }

  // The ids of earlier table members order the last one's rows: each row
  // stands where its id was first seen.
  void InFirstPlaces() {
    const IdMap<Row>& last = table_->mDataMap;
    auto ordered = std::make_shared<T>();
    std::unordered_set<std::string_view> placed;
    auto place = [&](const std::string& id) {
      if (const Row* row = last.Find(id); row && placed.insert(id).second)
        ordered->mDataMap.Insert(id, *row);
    };
    for (const std::string& id : earlierIds_) place(id);
    for (const std::string& id : last.ids()) place(id);
    table_ = std::move(ordered);
  }

  std::string_view source_;
  std::shared_ptr<T> table_ = std::make_shared<T>();
  Expect expect_ = Expect::Root;
  Level level_ = Level::Root;
  int depth_ = 0;
  bool tooDeep_ = false;
  std::string message_;
  std::string rootError_, tableError_;

  // gathering one value whole, or skipping one
  std::optional<Dom> dom_;
  Json gathered_;
  int domDepth_ = 0;
  int skipDepth_ = 0;

  // the row being read
  Row row_{};
  std::string id_;
  std::size_t rowCount_ = 0;
  std::size_t position_ = 0;
  int cell_ = -1;
  std::map<int, std::string> cellErrors_;  // by field, so the first field's reason is given
  std::vector<Seen> seen_;                 // by member position, from the rows before

  // rows that failed: by id (a later row of the same id may mend it), or the first in a list
  std::map<std::string, std::string, std::less<>> rowErrors_;
  std::optional<std::string> firstRowError_;
  std::vector<std::string> earlierIds_;
};

}  // namespace Configs::detail
