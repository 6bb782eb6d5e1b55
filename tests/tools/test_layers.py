"""The lint's rule for the direction of includes."""

from pathlib import PurePath

import pytest

from orvo.project.layers import wrong_includes


@pytest.mark.parametrize(
    "source, header, allowed",
    [
        ("board/fans/fan.cc", "forms/question.h", True),
        ("core/entry.cc", "resources/settings.h", True),
        ("resources/hook_table.cc", "setup_app/hub.h", True),
        ("toolkit/view.cc", "SkCanvas.h", True),
        ("core/entry.cc", "forms/question.h", False),
        ("core/entry.cc", "../forms/question.h", False),
        ("toolkit/view.h", "forms/question.h", False),
        ("resources/settings.h", "core/hooks.h", False),
        ("core/entry.cc", "resources/hook_table.h", False),
        ("refboard/log.cc", "core/hooks.h", False),
        ("setup_app/hub.cc", "refboard/log.h", False),
    ],
)
def test_includes_point_one_way(source, header, allowed):
    wrong = wrong_includes(PurePath(source), f'#include <array>\n#include "{header}"\n')
    assert wrong == ([] if allowed else [header])
