// The in-memory table the printed calendar is filled into: named text fields with maximum
// lengths, and rows appended and posted in order. A row counts once it is posted; its
// first field is the row number, counted from 1 since the table was last closed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlenor::print
{

struct MemField {
    std::u16string name;
    std::size_t size = 0; // at most this many UTF-16 units are kept
};

class MemTable
{
public:
    // Defines the text fields in order, after the row-number field named idName. Only
    // allowed while the table has no definitions yet.
    void DefineFields(std::u16string idName, std::vector<MemField> fields);
    bool HasFields() const noexcept { return !fields_.empty(); }
    const std::u16string &IdName() const noexcept { return idName_; }
    const std::vector<MemField> &Fields() const noexcept { return fields_; }

    // The position of a field among the text fields, matching names without regard to
    // ASCII case ("fK2" finds "fk2"); nullopt when there is none.
    std::optional<std::size_t> FieldIndex(std::u16string_view name) const;

    // Starts a new row with every field empty; a row still unposted is posted first.
    void Append();
    // Sets a field of the row being filled, cutting the text to the field's size.
    // Throws std::logic_error when no row is being filled or the field does not exist.
    void SetField(std::u16string_view name, std::u16string_view text);
    // The field of the row being filled; empty when no row is being filled.
    std::u16string_view Field(std::u16string_view name) const;
    // Adds the row being filled to the table; nothing when there is none.
    void Post();
    // Drops every row and restarts the row numbers; the field definitions stay.
    void Close();

    struct Row {
        int id = 0;
        std::vector<std::u16string> values; // in the order of Fields()
    };
    const std::vector<Row> &Rows() const noexcept { return rows_; }
    // A field of a posted row; empty for an unknown field.
    std::u16string_view Value(const Row &row, std::u16string_view name) const;

private:
    std::size_t RequireField(std::u16string_view name) const;

    std::u16string idName_;
    std::vector<MemField> fields_;
    std::vector<Row> rows_;
    std::optional<Row> editing_;
    int nextId_ = 1;
};

} // namespace tavlenor::print
