/*
 * Builds entities from YAML and records from JSON, and checks both what is read and how mistakes
 * are treated. The two differ: a mistake in content throws a ContentError that names its place,
 * while a stored record keeps its defaults for values it cannot take. The ContentTest cases share
 * the template pair, a Probe whose child Twin points back at it; the RecordTest cases need no
 * scene.
 */
#include "tests/engine/core/Probe.h"

namespace tolvane::engine {
namespace {

using testing::HasSubstr;

class ContentTest : public SceneTest {
protected:
    // In a reference a dot means the entity itself, ^ its parent and ~ none. $count takes the
    // argument, or 1 when none is given.
    ContentTest() {
        Content::AddFile("templates/pair.yaml", R"(
params: { count: 1 }
name: Pair
components: { Probe: { count: $count, other: Twin, places: [., Twin, ~] } }
children:
  - { name: Twin, position: [1, 2, 3], components: { Probe: { mood: с4, other: ^ } } })");
    }

    // Gives a text for success too, so a mistake that goes unnoticed fails the comparison and
    // shows its cause.
    static std::string ErrorOf(const std::string& yaml) {
        try {
            Build(yaml);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "no error";
    }
};

TEST_F(ContentTest, ACopyPointsInsideItselfAndKeepsWhatPointedOutside) {
    const Ref<Probe> first = Template<Probe>::Named("pair").Spawn({5, 0, 0}, {});
    EXPECT_EQ(first->other->other, first);
    EXPECT_EQ(first->other->mood, Probe::Mood::с4);
    // Twin sits at (1, 2, 3) inside a pair spawned at (5, 0, 0).
    EXPECT_THAT(first->places[1]->Position(), IsNear({6, 2, 3}));
    EXPECT_FALSE(first->places[2]);

    first->other->count = 9;
    // Copies the live Twin and not its template, so the changed count comes along. The parent is
    // outside what is copied, so the reference to it stays as it is.
    const Ref<Probe> twin = SpawnCopy(first->other, first->transform);
    EXPECT_EQ(twin->count, 9);
    EXPECT_EQ(twin->other, first);
    EXPECT_EQ(World::FindAll<Probe>().Count(), 3) << "the template itself is not alive";
}

TEST_F(ContentTest, TemplatesNestWithArgumentsAndOverrides) {
    // A passes an argument and gains a second child. B points at another instance's Twin and
    // overrides its own, whose mood must survive because the override does not name it. C removes
    // the Probe of its Twin, so its own reference, which the template aims at Twin, has to go
    // elsewhere.
    Build(R"(
children:
  - { template: pair, name: A, with: { count: 5 }, children: [{ name: Extra }] }
  - template: pair
    name: B
    components: { Probe: { other: A/Twin } }
    overrides: { Twin: { active: false, components: { Probe: { count: 7 } } } }
  - { template: pair, name: C, components: { Probe: { other: . } }, overrides: { Twin: { components: { Probe: remove } } } })");
    const Ref<Probe> a = Find<Probe>("A");
    const Ref<Probe> b = Find<Probe>("B");
    EXPECT_EQ(a->count, 5);
    EXPECT_EQ(a->transform->ChildCount(), 2);
    EXPECT_EQ(b->count, 1);
    EXPECT_EQ(b->other, a->other);
    const Ref<Probe> changed = b->places[1]->entity->Get<Probe>();
    EXPECT_TRUE(changed->count == 7 && changed->mood == Probe::Mood::с4 && !changed->entity->IsActive());
    EXPECT_FALSE(Find<Transform>("C")->Child(0)->entity->Get<Probe>());
}

TEST_F(ContentTest, EveryMistakeIsNamedWithItsPlace) {
    Content::AddFile("templates/loop.yaml", "children:\n  - template: loop");
    // Each error is a part of the message. Where a place is given, it is the file, the line and,
    // within an entity, its path.
    const struct {
        const char *yaml, *error;
    } cases[] = {
        {"name: A\nname: B", "test:2: the key 'name' is given twice"},
        {"name: A\nchildren:\n  - {name: B, colour: 1}", "test:3: A/B: unknown key 'colour'"},
        {"components: {Prob: }", "there is no component 'Prob'"},
        {"components:\n  Probe:\n    count: 1.5", "test:3: : expected a whole number for 'count', not '1.5'"},
        {"components: {Probe: {count: -1}}", "count is negative"},
        {"components: {Probe: {mood: angry}}", "one of Calm, с4"},
        {"components: {Probe: {other: Nobody}}", "'Nobody' names no entity"},
        {"{components: {Probe: {other: B}}, children: [{name: B}, {name: B}]}", "names more than one entity"},
        {"{components: {Probe: {other: B}}, children: [{name: B}]}", "B has no Probe"},
        {"components: {Probe: {text: no_such_text}}", "a key of content/texts"},
        {"components: {Probe: {spawns: nowhere}}", "templates/nowhere.yaml: there is no such file"},
        {"position: [1, 2]", "a list of 3"},
        {"template: loop", "templates/loop.yaml:2: the template 'loop' includes itself"},
        {"{template: pair, with: {size: 1}}", "has no param 'size'"},
        {"{template: pair, overrides: {Triplet: {}}}", "no entity 'Triplet'"},
    };
    for (const auto& [yaml, error] : cases) {
        EXPECT_THAT(ErrorOf(yaml), HasSubstr(error));
    }
    // Two mistakes in one text are reported together.
    EXPECT_THAT(ErrorOf("{scale: x, active: 2}"),
                testing::AllOf(HasSubstr("'scale'"), HasSubstr("'active'")));
    // None of the failed builds may leave a Probe behind, not even an inactive one.
    EXPECT_EQ(World::Find<Probe>(Hidden::Include), nullptr);
}

TEST_F(ContentTest, TextsTakeArgumentsAndAMissingKeyThrows) {
    Content::AddFile("texts/test.yaml", "test_greeting: Hello {0}, {1}");
    EXPECT_EQ(Localize("test_greeting", "you", 2.5f), "Hello you, 2.5");
    EXPECT_THROW(Localize("test_farewell"), ContentError);
}

struct Record {
    // One description serves writing and reading. Its order is the order of the keys in the JSON,
    // and since the fields are optional, an absent one keeps the initial value given below.
    void Describe(Fields& fields) {
        fields.Optional("whole", whole);
        fields.Optional("real", real);
        fields.Optional("precise", precise);
        fields.Optional("three", three);
        fields.Optional("place", place);
        fields.Optional("names", names);
    }

    int whole = 1;
    float real = 0.35f;
    double precise = 0.0;
    std::array<int, 3> three{7, 8, 9};
    Vec3 place;
    List<std::string> names;
};

TEST(RecordTest, IsWrittenCompactlyAndReadsBackTheSame) {
    // The precise value needs a double: a float of that size cannot hold the .125. A real number
    // without a fraction is still written with .0, control characters are escaped, and other
    // letters stay as they are.
    const Record record{.precise = 851990400.125, .place = {0, 0.4f, -15}, .names = {"a\"\n", "я"}};
    const std::string json = ToJson(record);
    EXPECT_EQ(json, R"({"whole":1,"real":0.35,"precise":851990400.125,"three":[7,8,9],)"
                    R"("place":{"x":0.0,"y":0.4,"z":-15.0},"names":["a\"\u000a","я"]})");
    EXPECT_EQ(ToJson(*FromJson<Record>(json)), json);
}

TEST(RecordTest, WhatDoesNotFitKeepsItsNewValue) {
    // The text, the number too large for a float and the plain 3 are passed over, as is the
    // unknown key. In the list the 1 is taken and the null leaves the 8, so {7, 8, 9} becomes {1,
    // 8, 9}.
    const auto record = FromJson<Record>(R"({"whole":"2","real":1e99,"three":[1,null],"place":3,"more":{}})");
    EXPECT_EQ(ToJson(*record), ToJson(Record{.three = {1, 8, 9}}));
    EXPECT_EQ(FromJson<Record>(R"({"whole":99999999999,"three":[1,2,3,4]})")->whole, 1);
    // Text that is no complete object gives no record. The long row of brackets must end the same
    // way, without exhausting the stack.
    for (const std::string& text : {std::string("{"), std::string("[]"), std::string(100000, '[')}) {
        EXPECT_FALSE(FromJson<Record>(text));
    }
}

TEST(RecordTest, AValueThatCannotBeHeldCostsThatValueAlone) {
    // Valid JSON, but nested 40 deep inside a field that expects integers.
    const std::string deep = std::string(40, '[') + "1" + std::string(40, ']');
    // Numbers beyond a double, words that are not JSON numbers, bytes that are not valid UTF-8, a
    // raw tab, and deep nesting. The key is split into two literals because a hex escape takes in
    // all hex digits that follow, and c and e are such digits.
    const std::string damaged[] = {R"("real":1e400)",
                                   R"("real":-1E999)",
                                   R"("real":NaN)",
                                   R"("real":-Infinity)",
                                   "\"names\":[\"a\xff\"]",
                                   "\"names\":[\"a\tb\"]",
                                   "\"pl\xC0\xAF"
                                   "ce\":{\"x\":1}",
                                   "\"names\":[{\"x\":\"\xed\xa0\x80\"}]",
                                   Concat(R"("three":)", deep)};
    for (const std::string& value : damaged) {
        // The damaged value stands between two good ones, so the reader must find its end and go
        // on to read precise.
        const auto record = FromJson<Record>(Concat(R"({"whole":5,)", value, R"(,"precise":2.5})"));
        ASSERT_TRUE(record) << value;
        // A damaged name may be dropped or become an empty text. The comparison below takes over
        // whichever it was.
        EXPECT_TRUE(record->names.empty() || record->names == List<std::string>{""}) << value;
        EXPECT_EQ(ToJson(*record), ToJson(Record{.whole = 5, .precise = 2.5, .names = record->names}))
            << value;
    }
    // Here the damage cannot be skipped: the outer value is no object, the object is not closed,
    // or what stands in place of a value is not one.
    for (const char* broken : {"[1-2]", R"({"whole":1e400)", "{\"whole\":\xff}", R"({"whole":nul})"}) {
        EXPECT_FALSE(FromJson<Record>(broken)) << broken;
    }
}

TEST(RecordTest, AStoredTextIsUsableOnlyWithOneWholeField) {
    // Each of these parses, but an unknown key, a null, a value of the wrong type or a list that
    // is only partly readable does not count as a field.
    for (const char* nothing :
         {"{}", R"({"whole":"2"})", R"({"more":1,"real":null})", R"({"three":[1,"x"]})"}) {
        EXPECT_TRUE(FromJson<Record>(nothing)) << nothing;
        EXPECT_FALSE(FromUsableJson<Record>(nothing)) << nothing;
    }
    // The shorter list counts, since all that it holds could be read; the text given for whole
    // does not.
    const auto some = FromUsableJson<Record>(R"({"whole":"2","three":[4],"newer":{"a":1}})");
    ASSERT_TRUE(some);
    EXPECT_EQ(some->whole, 1);
    EXPECT_EQ(some->three[0], 4);
}

}  // namespace
}  // namespace tolvane::engine
