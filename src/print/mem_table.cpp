/*
 * Keeps a table of named text fields and its rows, with at most one row being filled at a time.
 * Append posts any pending row and then opens a blank one with the next id. SetField writes into
 * that row. Post moves it into the row list, and Close drops the rows but keeps the field
 * definitions. Field names are matched ignoring ASCII case only.
 */
#include "print/mem_table.h"

#include <stdexcept>

namespace tavlenor::print
{
namespace
{

char16_t FoldAscii(char16_t c) noexcept
{
    // Only A to Z are folded; every other unit, Hebrew included, compares as it is.
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool SameName(std::u16string_view a, std::u16string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

} // namespace

void MemTable::DefineFields(std::u16string idName, std::vector<MemField> fields)
{
    // An empty field list leaves HasFields false, so the fields can still be defined again.
    if (HasFields())
        throw std::logic_error("the table's fields are already defined");
    idName_ = std::move(idName);
    fields_ = std::move(fields);
}

std::optional<std::size_t> MemTable::FieldIndex(std::u16string_view name) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (SameName(fields_[i].name, name))
            return i;
    return std::nullopt;
}

std::size_t MemTable::RequireField(std::u16string_view name) const
{
    const auto index = FieldIndex(name);
    if (!index)
        throw std::logic_error("the table has no field " + std::string(name.begin(), name.end()));
    return *index;
}

void MemTable::Append()
{
    Post();
    // The values vector is sized to the fields, so any index from FieldIndex is valid for it.
    editing_ = Row{nextId_++, std::vector<std::u16string>(fields_.size())};
}

void MemTable::SetField(std::u16string_view name, std::u16string_view text)
{
    if (!editing_)
        throw std::logic_error("no row of the table is being filled");
    const std::size_t index = RequireField(name);
    // At most `size` UTF-16 units are kept, and a size of 0 keeps nothing.
    editing_->values[index] = std::u16string(text.substr(0, fields_[index].size));
}

std::u16string_view MemTable::Field(std::u16string_view name) const
{
    if (!editing_)
        return {};
    const auto index = FieldIndex(name);
    // The view points into the row being filled. It holds only until that field is set again or
    // the row is posted or dropped.
    return index ? std::u16string_view(editing_->values[*index]) : std::u16string_view();
}

void MemTable::Post()
{
    if (!editing_)
        return;
    rows_.push_back(std::move(*editing_));
    editing_.reset();
}

void MemTable::Close()
{
    rows_.clear();
    editing_.reset();
    nextId_ = 1;
}

std::u16string_view MemTable::Value(const Row &row, std::u16string_view name) const
{
    const auto index = FieldIndex(name);
    return index ? std::u16string_view(row.values[*index]) : std::u16string_view();
}

} // namespace tavlenor::print
