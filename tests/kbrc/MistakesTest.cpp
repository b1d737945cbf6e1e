/*
 * Feeds short schema texts to the kbrc compiler and compares the mistakes it reports. The helper
 * mistakesIn parses each text as a file of one schema and then checks that schema as a whole. Both
 * stages add to the same Mistakes object, whose lines name the file, the line and the fault.
 */
#include "kbrc/Schema.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

/// The mistakes in the files a.kbr, b.kbr and so on.
std::vector<std::string> mistakesIn(std::initializer_list<std::string_view> texts)
{
    kbrc::Schema schema;
    kbrc::Mistakes mistakes;
    for (const auto text : texts) {
        // The letter follows from the schema's size before this file joins it: 0 gives a, 1 gives
        // b.
        const std::string stem(1, 'a' + schema.size());
        kbrc::parse(text, schema.emplace_back(kbrc::File{.path = stem + ".kbr", .stem = stem}), mistakes);
    }
    // The check runs only if every text parsed without a mistake, so a syntax mistake hides
    // whatever the check would have found.
    if (!mistakes.any())
        kbrc::check(schema, mistakes);
    return mistakes.lines();
}

TEST(SchemaCompiler, NamesEachMistakeWithItsFileAndLine)
{
    const std::pair<std::string_view, std::string> cases[] = {
        {"struct A { u8 x }", "1: expected 'record', 'union' or 'messages', not 'struct'"},
        {"record A {\n u8 x", "1: 'A' has no closing brace"},
        {"record A {\n u8\n}", "2: expected a field name before the end of the line"},
        {"record A {\n u8 x; \n}", "2: expected an attribute, not ';'"},
        {"record A { u8 x signed }", "1: unknown attribute 'signed'"},
        {"record A { u8 x hex hex }", "1: 'hex' is given twice"},
        {"record A { u8 x[0] }", "1: the bound of the array must be from 1 to 16777216"},
        {"record A { string<4> x default \"0 }", "1: a text needs its closing quote and holds no backslash"},
        {"record A { }", "1: A: has no fields"},
        {"record A { u8 x }\n\nrecord A { u8 x }", "3: A: already declared at a.kbr:1"},
        {"record A {\n u8 x\n u8 x\n}", "3: A.x: the name is taken"},
        {"record A { int x }", "1: A.x: unknown type 'int'"},
        {"record A {\n u8 x[2] count n\n u8 n\n}", "2: A.x: 'n' is not an earlier integer field"},
        {"record A {\n f32 n\n u8 x[2] count n\n}", "3: A.x: 'n' is not an earlier integer field"},
        {"record A {\n u8 n\n u8 x count n\n}", "3: A.x: only an array has a 'count'"},
        {"record A version 2 { u8 x since 3 }", "1: A.x: 'since' is above the version of its record"},
        {"record A base 2 { u8 x }", "1: A: its base is above its version"},
        {"record A version 3 { u8 x }\nmessages M version 2 { 1: A a }",
         "1: A: its version is above 2, that of the messages"},
        {"record A { u64 x masked }", "1: A.x: only a text can be 'masked'"},
        {"record A { u64 x date }", "1: A.x: only a u32 can be a 'date'"},
        {"record A { u32 x datetime }", "1: A.x: only a u64 can be a 'datetime'"},
        {"record A { u32 x ip date }", "1: A.x: a number has one way to be dumped"},
        {"record A { u64 x[2] datetime }", "1: A.x: a date is a single number"},
        {"record A { i8 x default 128 }", "1: A.x: the default does not fit the field"},
        {"record A { string<2> x default \"ab\" }", "1: A.x: the default does not fit the field"},
        {"union U { 1: u8 x }\nrecord A { U u }", "2: A.u: a union needs 'select'"},
        {"union U {\n 1, 2: u8 x\n 2: u8 y\n}", "3: U.y: the selector 2 is taken"},
        {"record A size 8 {\n u8 x\n string<3> y[2]\n}", "1: A: takes 7 bytes, not 8"},
        {"record A { B b }\nrecord B { A a }", "1: A: contains itself"},
        {"record A { u64 x[9999999] }", "1: A.x: makes the record too large"},
        {"record A { u8 x }\nmessages M {\n 1: A a\n 2: A b\n}", "4: M.b: A is message 1 already"},
        {"record A { u8 x }\nmessages M { 65536: A a }", "2: M.a: a message is a record with one 16-bit id"},
    };
    // A single expected element also fails the case when one fault brings a second complaint with
    // it.
    for (const auto& [text, mistake] : cases)
        EXPECT_THAT(mistakesIn({text}), ElementsAre("a.kbr:" + mistake)) << text;
}

TEST(SchemaCompiler, GoesOnAfterAFaultyLine)
{
    EXPECT_THAT(mistakesIn({"record A {\n u8\n u8 y\n u8 z[\n}"}),
                ElementsAre(testing::StartsWith("a.kbr:2:"), testing::StartsWith("a.kbr:4:")));
}

TEST(SchemaCompiler, RefusesFilesThatUseEachOther)
{
    // No record contains itself: A holds B, B holds C and C holds Leaf. Only the files form a
    // ring, because Leaf stands in a.kbr beside A, and the mistake is placed at the field that
    // closes it.
    EXPECT_THAT(mistakesIn({"record A { B b }\nrecord Leaf { u8 x }", "record B { C c }", "record C { Leaf leaf }"}),
                ElementsAre("c.kbr:1: C.leaf: c.kbr and a.kbr use each other"));
}

} // namespace
