// Where the layouts put children.
#include <gmock/gmock.h>

#include "tests/support/gui_test.h"
#include "toolkit/layouts/flow_layout.h"
#include "toolkit/layouts/linear_layout.h"
#include "toolkit/layouts/stack_layout.h"
#include "toolkit/layouts/wrap_layout.h"

namespace orvo::test {
namespace {

using Places = std::vector<Point>;

class LayoutTest : public GuiTest {
 protected:
  LayoutTest() { box.SetSize({300, 50}); }

  void AddChildren(std::initializer_list<Size> sizes) {
    for (const Size size : sizes) {
      children.push_back(&CViewNode::Create(box));
      children.back()->SetSize(size);
      box.NotifyChildAdded(*children.back());
    }
  }

  Places places() {
    box.RunLayout();
    Places result;
    for (const CViewNode* child : children) result.push_back(child->GetPosition());
    return result;
  }

  CViewNode& box = CViewNode::Create(root());
  std::vector<CViewNode*> children;
};

TEST_F(LayoutTest, AStackSkipsHiddenAndExemptChildrenAndForgetsRemovedOnes) {
  auto& stack = InstallLayout<CStackLayout>(box);
  SetLayoutSpacing(stack, Axis::kY, 5, 10);
  AddChildren({{9, 20}, {9, 20}, {9, 20}, {9, 20}, {9, 20}});
  children[2]->SetLayoutExempt(true);
  children[1]->SetVisible(false);
  children[0]->RaiseSelf();
  EXPECT_EQ(places(), (Places{{0, 5}, {0, 35}, {0, 65}, {0, 35}, {0, 65}}));

  box.RemoveChild(*children[3]);
  stack.RestoreOrder(box);
  EXPECT_EQ(box.GetFirstChild(), children[0]);
  EXPECT_EQ(children[2]->GetNextSibling(), children[4]);
  EXPECT_EQ(children[4]->GetY(), 35);
}

TEST_F(LayoutTest, ALinearLayoutMeasuresItsVisibleChildren) {
  auto& line = InstallLayout<CLinearLayout>(box);
  SetLayoutSpacing(line, Axis::kY, 5, 10);
  EXPECT_EQ(line.GetExtent(), 0);
  AddChildren({{9, 40}, {9, 60}});
  EXPECT_EQ(places(), (Places{{0, 5}, {0, 55}}));
  EXPECT_EQ(line.GetExtent(), 120);
  children[1]->SetVisible(false);
  EXPECT_EQ(line.GetExtent(), 50);
}

TEST_F(LayoutTest, AFlowBreaksItsRowsBelowTheTallestChild) {
  SetLayoutSpacing(InstallLayout<CFlowLayout>(box), {0, 0}, {10, 8});
  AddChildren({{400, 10}, {140, 30}, {140, 20}, {50, 20}});
  EXPECT_EQ(places(), (Places{{0, 8}, {0, 26}, {150, 26}, {0, 64}}));
}

TEST_F(LayoutTest, AWrapFlowsAroundExemptChildrenFromEitherSide) {
  auto& wrap = InstallLayout<CWrapLayout>(box);
  SetLayoutSpacing(wrap, {0, 0}, {10, 10});
  AddChildren({{100, 20}, {100, 20}, {100, 20}});
  EXPECT_EQ(places(), (Places{{0, 0}, {110, 0}, {0, 30}}));
  EXPECT_EQ(wrap.GetExtent(), 50);

  children[2]->SetLayoutExempt(true);
  children[2]->SetPosition({50, 0});
  EXPECT_EQ(places(), (Places{{160, 0}, {0, 30}, {50, 0}}));

  wrap.SetFromRight(true);
  EXPECT_EQ(places(), (Places{{75, 30}, {190, 30}, {50, 0}}));
}

}  // namespace
}  // namespace orvo::test
