/*
 * Checks the in-memory table that month pages are filled into. Fields are defined once with their
 * widths; Append opens a row, SetField fills it, and Post or the next Append posts it. Texts are
 * cut to their field's width, field names match without regard to case, and each row's id is its
 * place in posted order.
 */
#include "print/mem_table.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace tavlenor::print
{
namespace
{

TEST(MemTable, CutsTextsToTheirFieldsAndMatchesNamesWithoutCase)
{
    MemTable table;
    table.DefineFields(u"ID", {{u"Place", 5}, {u"fk2", 8}, {u"HFull", 15}});
    table.Append();
    table.SetField(u"Place", u"ירושלים עיר הקודש");
    table.SetField(u"fK2", u"גרא 10:30");
    table.SetField(u"HFull", u"אדר א' תשפ\"ד");
    // The field is 8 wide, so the ninth character, the final 0, is dropped: "גרא 10:3" is eight
    // characters.
    EXPECT_EQ(table.Field(u"FK2"), u"גרא 10:3");
    table.Post();
    ASSERT_EQ(table.Rows().size(), 1u);
    const auto &row = table.Rows()[0];
    EXPECT_EQ(table.Value(row, u"place"), u"ירושל");
    EXPECT_EQ(table.Value(row, u"HFull"), u"אדר א' תשפ\"ד");
    EXPECT_THROW(table.SetField(u"Place", u"x"), std::logic_error) << "no row is being filled";
    table.Append();
    EXPECT_THROW(table.SetField(u"Molad", u"x"), std::logic_error) << "no such field";
    EXPECT_THROW(table.DefineFields(u"ID", {}), std::logic_error);
}

TEST(MemTable, RowsComeInPostedOrderAndRenumberAfterClose)
{
    MemTable table;
    table.DefineFields(u"ID", {{u"HMonth", 15}});
    for (const char16_t *month : {u"תשרי", u"חשון", u"כסלו"}) {
        table.Append();
        table.SetField(u"HMonth", month);
    }
    table.Post(); // Append posts the row before it; this posts the last
    ASSERT_EQ(table.Rows().size(), 3u);
    EXPECT_EQ(table.Rows()[2].id, 3);
    EXPECT_EQ(table.Value(table.Rows()[1], u"HMonth"), u"חשון");

    // Close drops the rows but keeps the fields, so ids count from one again.
    table.Close();
    EXPECT_TRUE(table.Rows().empty());
    EXPECT_TRUE(table.HasFields());
    table.Append();
    table.Post();
    EXPECT_EQ(table.Rows().at(0).id, 1);
}

} // namespace
} // namespace tavlenor::print
