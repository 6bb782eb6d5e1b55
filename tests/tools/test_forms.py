"""The form compiler, against opcodes encoded by hand from the UEFI standard."""

import pytest

from orvo.forms import ifr
from orvo.forms.defaults_image import build_defaults_image
from orvo.forms.formset import compile_source
from orvo.hii.source import CompileError

GUID = "00000001-0002-0003-0405-060708090A0B"
GUID_BYTES = "01000000 0200 0300 0405060708090A0B"

# The statements under test start in line 5. Texts are given as bare ids: prompt 0x50, help 0x51.
SOURCE = """const G = {guid}; const P = 0x50 help 0x51 @0x60
formset G "Title" {{
  efivarstore s "S" G {{ u8 a; u8 b; u16 w @4 = 0x1234; char16 t[4]; u16 l[2]; date d; ref r }}
  form first @1 "First" {{ numeric s.a "A" @0xA0; numeric s.b "B" @0xB0
{statements}
  }}
}}
"""


@pytest.fixture
def compile_form(tmp_path):
    def compile_statements(statements):
        path = tmp_path / "test.forms"
        path.write_text(SOURCE.format(guid=GUID, statements=statements))
        return compile_source(path)

    return compile_statements


def forms_of(formset):
    return [op for op in formset.root.scope if op.code in ifr.FORMS]


def bytes_of_statements(formset, form=0, skip=2):
    return b"".join(ifr.encode(op, 0) for op in forms_of(formset)[form].scope[skip:])


@pytest.mark.parametrize(
    "statement, expected",
    [
        ("checkbox s.b P default 1 callback", "060E 5000 5100 6000 0100 0100 04 01"),
        (
            "numeric s.w P hex range 1..0x200 step 2 default 3 reset_required",
            "0794 5000 5100 6000 0100 0400 10 21 0100 0002 0200  5B07 0000 01 0300  2902",
        ),
        ("numeric u8 P signed range -2..5", "0711 5000 5100 6000 0000 FFFF 00 00 FE 05 01"),
        (
            "oneof s.b P default 7 manufacturing 2 { option 0x70 2; option 0x71 7 }",
            "0591 5000 5100 6000 0100 0100 00 10 02 07 00"
            "0907 7000 20 00 02  0907 7100 10 00 07  2902",
        ),
        ("string s.t P length 1..3", "1C10 5000 5100 6000 0100 0600 00 01 03 00"),
        ("password s.t P", "0811 5000 5100 6000 0100 0600 00 0000 0400"),
        (
            "orderedlist s.l P unique default (2 1) { option 0x70 1 }",
            "238F 5000 5100 6000 0100 0E00 00 02 01"
            "0908 7000 01 01 0100  5B09 0000 0B 0200 0100  2902",
        ),
        (
            "date s.d P default (2018 8 24)",
            "1A8E 5000 5100 6000 0100 1200 00 00  5B09 0000 06 E207 08 18  2902",
        ),
        ("time clock P refresh 1", "1B8E 5000 5100 6000 0000 FFFF 00 10  1D03 01  2902"),
        ("action P config 0x70", "0C0F 5000 5100 6000 0000 FFFF 00 7000"),
        ("goto self P", "0F0F 5000 5100 6000 0000 FFFF 00 0100"),
        ("goto (9 formset G) P", f"0F21 5000 5100 6000 0000 FFFF 00 0900 0000 {GUID_BYTES}"),
        ("ref s.r P", "0F0D 5000 5100 6000 0100 1600 00"),
        ("resetbutton 0x50 help 0x51 store 2", "0D08 5000 5100 0200"),
        ('modal; locked; raw "FE 03 01"', "6102 0B02 FE0301"),
        ("nosubmit 0x70 if s.a == s.b", "1084 7000  1306 A000 B000  2902"),
        (
            "numeric u8 P { default store 1 = 4; read this }",
            "0791 5000 5100 6000 0000 FFFF 00 10 00 FF 01"
            "5B85 0100 08  5A82 420304 2902  2902  2D82 5802 2902  2902",
        ),
    ],
)
def test_statements(compile_form, statement, expected):
    assert bytes_of_statements(compile_form(statement)) == bytes.fromhex(expected)


@pytest.mark.parametrize(
    "expression, expected",
    [
        ("s.a == 0x102", "1206 A000 0201"),
        ("s.a != 1", "1286 A000 0100  1702  2902"),
        ("s.a in (1, 2)", "140A A000 0200 0100 0200"),
        ("s.a == 0x10000", "4084 A000  4406 00000100  2F02  2902"),
        ("1 + 2 * 3 < 4", "428301 420302 420303 3C02 3A02 420304 3302  2902"),
        ("8 - 2 - 1", "428308 420302 3B02 420301 3B02  2902"),
        ("true or not false and true", "4682 4702 1702 4602 1502 1602  2902"),
        ("true ? one : zero", "4682 5302 5202 5002  2902"),
        ("to_string(get(s.w), 2)", "2B87 0100 0400 01  490302  2902"),
        ("map(this, 1: 9)", "5882  2282 420301 420309 2902  2902"),
    ],
)
def test_expressions(compile_form, expression, expected):
    formset = compile_form(f"gray if {expression} {{ }}")
    assert bytes_of_statements(formset) == bytes.fromhex(f"1982 {expected} 2902")


def test_a_condition_finds_a_later_question_or_gets_a_hidden_one(compile_form):
    formset = compile_form(
        """suppress if s.l[1] == 1 or s.w == 2 or s.w == 3 { }
           form second "Second" { numeric s.l[1] P }"""
    )
    condition, link, hidden = forms_of(formset)[0].scope[2:]
    always, question = hidden.scope
    assert (always.code, question.word(4)) == (ifr.Code.TRUE, 4)
    tested = [op.word(0) for op in condition.walk() if op.code == ifr.Code.EQ_ID_VAL]
    assert tested == [0x60, question.word(2), question.word(2)]
    assert link.payload[-2:] == ifr.words(forms_of(formset)[1].word(0))


def test_protection_reaches_nested_forms_but_leaves_their_links_open(compile_form):
    formset = compile_form(
        """special s kind 1
           protect if s.a == 1 { form second "Second" { for each s.b { goto self P } } }"""
    )
    assert [op.code for op in forms_of(formset)[0].scope[2:]] == [ifr.Code.REF]
    assert bytes_of_statements(formset, form=1, skip=0) == bytes.fromhex(
        "0A82 1206 B000 FFFF  1982 1206 A000 0100"
        "0F0F 5000 5100 6000 0000 FFFF 00 0200  2902 2902"
    )


def test_the_defaults_image_joins_initial_values_and_defaults(compile_form):
    formset = compile_form(
        """define edit(field, value) { numeric s.$field "N" default $value }
           use edit(b, 7)
           efivarstore volatile "V" G bs { u8 a }
           efivarstore foreign "F" G external { u8 a }"""
    )
    data = "00 07 0000 3412" + "00" * 38
    image = f"4E564152 4800 FFFFFF 86 {GUID_BYTES} 5300 {data}" + "FF" * 10
    assert build_defaults_image(formset.symbols.stores.values()) == bytes.fromhex(image)


@pytest.mark.parametrize("size, fits", [(65502, True), (65503, False), (65535, False)])
def test_a_variable_too_large_for_the_defaults_image_is_refused(compile_form, size, fits):
    formset = compile_form(f'efivarstore large "Large" G {{ u8 a[{size}] }}')
    stores = formset.symbols.stores.values()
    if fits:
        assert len(build_defaults_image(stores)) > size
    else:
        with pytest.raises(CompileError, match="test.forms:5: error: large takes .* at most 65534"):
            build_defaults_image(stores)


@pytest.mark.parametrize(
    "statement, message",
    [
        ("checkbox s.nope P", "s has no field nope"),
        ("checkbox s.w P", "checkbox needs one u8"),
        ("numeric s.l[2] P", r"s has no field l\[2\]"),
        ("numeric s.a missing", "there is no string missing"),
        ("numeric s.a P default 256", "256 does not fit 8 bits"),
        ("numeric s.a P range 1..5 default 6", "outside 1..5"),
        ("numeric s.a P colour 3", "unexpected colour"),
        ("oneof s.a P default 1 { option 0x70 2 }", "none of the options"),
        ("oneof s.a P { options 1..3; option 0x70 2 }", "two options have the value 2"),
        ("string s.t P length 0..5", "does not fit"),
        ('action "A" @0xA0', "question id 0xa0 is taken"),
        ("goto nowhere P", "there is no form nowhere"),
        ('form again @1 "Again"', "form id 1 is taken"),
        ("suppress if s.a == { }", "expected a value"),
        ("suppress if s.a == 1 2 { }", "unexpected 2"),
        (f"gray if s.a in ({', '.join(['1'] * 61)}) {{ }}", "128 of 127 bytes"),
        ("for each s.a { }", "needs a special control"),
        ('varstore v @3 "V" G', "v is entry 1"),
        ('varstore v "V" G { u16 a; u8 b @1 }', "b overlaps"),
        ('varstore v "V" G size 1 { u16 a }', "too many"),
        ("define loop { use loop }; use loop", "never ends"),
        ('include "absent.inc"', "there is no file"),
        ("text 0x50 { text 0x50 }", "text takes no block"),
    ],
)
def test_faults_are_refused_by_line(compile_form, statement, message):
    with pytest.raises(CompileError, match=f"test.forms:5: error: .*{message}"):
        compile_form(statement)
