#include "setup_app/internet/connection_page.h"

#include "core/input/key_reader.h"
#include "core/strings/hii_strings.h"
#include "setup_app/internet/internet_update.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"
#include "setup_app/update/wizard_looks.h"
#include "toolkit/application/application.h"
#include "toolkit/widgets/edit_field.h"

namespace orvo {
namespace {

using enum LayoutType;

enum class Panel { kType, kPppoe, kFixedIp, kLatestFile, kResult };

// Each is also the name of its button.
enum class ConnectionType { kNone, kDhcp, kPppoe, kFixedIp };

enum class Node { kWaiting, kAccount, kPassword, kDial, kFileName, kResultTitle, kResultText };

struct AddressRow {
  Text prompt;
  EFI_IPv4_ADDRESS FixedAddresses::*address;
  uint8_t highest_first_octet;
};

constexpr uint8_t kHighestUnicastOctet = 223;

constexpr AddressRow kAddressRows[] = {
    {Text::kIpAddress, &FixedAddresses::address, kHighestUnicastOctet},
    {Text::kSubnetMask, &FixedAddresses::subnet_mask, UINT8_MAX},
    {Text::kDefaultGateway, &FixedAddresses::gateway, kHighestUnicastOctet},
    {Text::kDnsServer, &FixedAddresses::dns_server, kHighestUnicastOctet},
};

constexpr size_t kOctets = sizeof(EFI_IPv4_ADDRESS);

struct ConnectionPage {
  Ref<PageNode> page;
  Panel panel = Panel::kType;
  ConnectionType choice = ConnectionType::kNone;  // Pressed once, and not yet confirmed.
  FixedAddresses addresses = {};                  // Kept for the next try.
};

SessionState<ConnectionPage> g_dialog;

PageNode& NodeOfPage(NodeId id) { return NodeOf(*g_dialog->page, id); }

void HideNetPageWidget(NodeId id) { SetNodeState(NodeOfPage(id), ControlState::kHidden); }

// The focus goes to the panel's first control.
void SwitchNetPageFocus(Panel panel) {
  HideNetPageWidget(Node::kWaiting);
  HideNetPageWidget(std::exchange(g_dialog->panel, panel));
  PageNode& shown = NodeOfPage(panel);
  SetNodeState(shown, ControlState::kNormal);
  const auto first = std::find_if(shown.children.begin(), shown.children.end(), [](auto& node) {
    return node->layout == kButton || node->layout == kEditField;
  });
  ShowPageNode(*g_dialog->page, first->get());
}

void SetNetResultText(Text title, std::u16string_view message) {
  SetNodeHiiText(Text::kNetResultTitle, TextOf(title), *g_dialog->page, Node::kResultTitle);
  SetNodeHiiText(Text::kNetResultText, message, *g_dialog->page, Node::kResultText);
}

// The connection type.

void SetChoice(ConnectionType choice) {
  g_dialog->choice = choice;
  for (const auto type :
       {ConnectionType::kDhcp, ConnectionType::kPppoe, ConnectionType::kFixedIp}) {
    ApplyPropertyTable(NodeOfPage(type), look::ChoiceMark(type == choice));
  }
}

void OnConnectionTypeEnter() {
  switch (g_dialog->choice) {
    case ConnectionType::kNone:
      return;
    case ConnectionType::kDhcp:
      return StartNetworkStack(DhcpLink{});
    case ConnectionType::kPppoe:
      return SwitchNetPageFocus(Panel::kPppoe);
    case ConnectionType::kFixedIp:
      return SwitchNetPageFocus(Panel::kFixedIp);
  }
}

// The first press selects the type, and the second confirms it.
void PressType(ConnectionType type) {
  g_dialog->choice == type ? OnConnectionTypeEnter() : SetChoice(type);
}

void OnDhcpButton() { PressType(ConnectionType::kDhcp); }
void OnPppoeButton() { PressType(ConnectionType::kPppoe); }
void OnFixedIpButton() { PressType(ConnectionType::kFixedIp); }

void OpenConnectionSubPage() {
  SetChoice(ConnectionType::kNone);
  SwitchNetPageFocus(Panel::kType);
}

// The result has already cleared the choice.
void BackToConnectionPage() { SwitchNetPageFocus(Panel::kType); }

// The details.

ValueDescription DescribeCredential() {
  return LengthLimits{.maximum = PPPOEConfigData::kMaxLength};
}

// Straight from the fields, whether or not Enter was pressed in them, and out of them for good.
PPPOEConfigData TakeCredentials() {
  const auto typed = [](Node id) { return WidgetOf<CEditField>(NodeOfPage(id))->GetText(); };
  PPPOEConfigData credentials = PPPOEConfigData::From(typed(Node::kAccount), typed(Node::kPassword))
                                    .value_or(PPPOEConfigData{});
  for (const Node id : {Node::kAccount, Node::kPassword}) SetNodeValue(NodeOfPage(id), u"");
  return credentials;
}

// An octet's field has its place among the sixteen as its argument.
const AddressRow& RowOf(const PageNode& field) {
  return kAddressRows[field.item.argument / kOctets];
}

uint8_t& OctetOf(const PageNode& field) {
  return (g_dialog->addresses.*RowOf(field).address)[field.item.argument % kOctets];
}

ValueDescription DescribeOctet(PageNode& field) {
  const bool is_first = field.item.argument % kOctets == 0;
  return NumberRange{.maximum = is_first ? RowOf(field).highest_first_octet : uint8_t{UINT8_MAX},
                     .step = 1,
                     .format = NumberDisplayFormat::kUnsignedDecimal};
}

void StoreOctet(PageNode& field, const DisplayValue& value) {
  OctetOf(field) = static_cast<uint8_t>(value.number().value_or(0));
}

// An octet has been stored when its field lost the focus to this button.
void OnConnectionDetailsEntered() {
  if (g_dialog->panel == Panel::kPppoe) return StartNetworkStack(TakeCredentials());
  StartNetworkStack(g_dialog->addresses);
}

// The layout, within a panel.

constexpr int kPanelWidth = 512;
constexpr int kCredentialsLeft = 140;
constexpr int kFieldHeight = 30;
constexpr int kOctetWidth = 40;
constexpr int kOctetPitch = 52;
constexpr int kOctetsLeft = kPanelWidth - kOctetWidth - 3 * kOctetPitch;
constexpr int kFirstRow = 110;
constexpr int kRowPitch = 38;

constexpr PageDescriptor PanelLine(Panel panel) { return {panel, {}, kPage, {look::kWizardPanel}}; }

constexpr PageDescriptor TextLine(Panel panel, const Properties& style, Text text) {
  return {{}, panel, kStaticText, style, {.text = text}};
}

constexpr PageDescriptor RuleLine(Panel panel) {
  return {{}, panel, kImagePanel, {look::kWizardRule}};
}

constexpr PageDescriptor ButtonLine(Panel panel, const Properties& place, Text text,
                                    ItemHandler<void, const DisplayValue&> handler,
                                    NodeId id = {}) {
  return {id, panel, kButton, place, {.text = text, .on_activate = handler}};
}

constexpr PageDescriptor TypeLine(ConnectionType type, int x, Image icon, Text text,
                                  ItemHandler<void, const DisplayValue&> handler) {
  return {type,
          Panel::kType,
          kButton,
          {look::kWizardChoice, Box{x, 140, 85, 84}, property::kButtonWidth(85),
           property::kIconSize(28), property::kTextInset(16),
           property::kTextSize(theme::kSmallSize), property::kIcon.normal(icon)},
          {.text = text, .on_activate = handler}};
}

constexpr Properties Prompt(int y, int width) {
  return {Box{0, y, width - theme::kGap, kFieldHeight},
          look::TextStyle{theme::kBodySize, theme::kLabelText}};
}

constexpr Properties CredentialField(int y) {
  return {look::kEditField, Box{kCredentialsLeft, y, kPanelWidth - kCredentialsLeft, kFieldHeight}};
}

constexpr Properties kMessage{look::kWizardText, look::kParagraph};

constexpr PageDescriptor kConnectionPage[] = {
    {{}, {}, kDialog, {look::kWholeScreen}, {.on_escape = BackToCurrentPage}},
    {{}, {}, kPage, {look::kWizardShade}},
    {{}, {}, kImagePanel, {look::kWizardBand}},
    {{}, {}, kImagePanel, {look::kWizardEdge}},
    {Node::kWaiting,
     {},
     kStaticText,
     {Box{256, 506, 236, 35}, look::TextStyle{theme::kSmallSize, theme::kAccent}}},

    PanelLine(Panel::kType),
    TextLine(Panel::kType, look::kWizardTitle, Text::kNetworkConnection),
    TextLine(Panel::kType, look::kWizardText, Text::kSelectConnectionType),
    RuleLine(Panel::kType),
    TypeLine(ConnectionType::kDhcp, 112, Image::kViaDhcp, Text::kDhcp, OnDhcpButton),
    TypeLine(ConnectionType::kPppoe, 213, Image::kViaPppoe, Text::kPppoeTitle, OnPppoeButton),
    TypeLine(ConnectionType::kFixedIp, 314, Image::kViaFixedIp, Text::kFixedIpTitle,
             OnFixedIpButton),
    ButtonLine(Panel::kType, look::kWizardFirstButton, Text::kNext, OnConnectionTypeEnter),
    ButtonLine(Panel::kType, look::kWizardLastButton, Text::kCancel, BackToCurrentPage),

    PanelLine(Panel::kPppoe),
    TextLine(Panel::kPppoe, look::kWizardTitle, Text::kPppoeTitle),
    TextLine(Panel::kPppoe, look::kWizardText, Text::kPppoeText),
    RuleLine(Panel::kPppoe),
    TextLine(Panel::kPppoe, Prompt(140, kCredentialsLeft), Text::kPppoeAccount),
    {Node::kAccount,
     Panel::kPppoe,
     kEditField,
     CredentialField(140),
     {.describe = DescribeCredential,
      .on_activate = [] { FocusNode(NodeOfPage(Node::kPassword)); }}},
    TextLine(Panel::kPppoe, Prompt(186, kCredentialsLeft), Text::kPppoePassword),
    {Node::kPassword,
     Panel::kPppoe,
     kEditField,
     CredentialField(186),
     {.value_kind = ValueKind::kPassword,
      .describe = DescribeCredential,
      .on_activate = [] { FocusNode(NodeOfPage(Node::kDial)); }}},
    ButtonLine(Panel::kPppoe, look::kWizardFirstButton, Text::kWizardBack, OpenConnectionSubPage),
    ButtonLine(Panel::kPppoe, look::kWizardLastButton, Text::kWizardOk, OnConnectionDetailsEntered,
               Node::kDial),

    PanelLine(Panel::kFixedIp),
    TextLine(Panel::kFixedIp, look::kWizardTitle, Text::kFixedIpTitle),
    TextLine(Panel::kFixedIp, look::kWizardText, Text::kFixedIpText),
    RuleLine(Panel::kFixedIp),

    PanelLine(Panel::kLatestFile),
    TextLine(Panel::kLatestFile, look::kWizardTitle, Text::kLatestFileTitle),
    TextLine(Panel::kLatestFile, look::kWizardText, Text::kLatestFile),
    RuleLine(Panel::kLatestFile),
    {{},
     Panel::kLatestFile,
     kImagePanel,
     {Box{0, 124, 40, 40}, property::kImage.normal(Image::kLatestFile)}},
    {Node::kFileName,
     Panel::kLatestFile,
     kStaticText,
     {Box{56, 112, 456, 64}, look::TextStyle{theme::kHeadingSize, theme::kAccent, /*bold=*/true}}},
    TextLine(Panel::kLatestFile, {kMessage, Box{0, 192, kPanelWidth, 72}}, Text::kDownloadQuestion),
    ButtonLine(Panel::kLatestFile, look::kWizardFirstButton, Text::kWizardOk, DownloadAndFlash),
    ButtonLine(Panel::kLatestFile, look::kWizardLastButton, Text::kCancel, BackToCurrentPage),

    PanelLine(Panel::kResult),
    {Node::kResultTitle, Panel::kResult, kStaticText, {look::kWizardTitle, property::kY(62)}},
    RuleLine(Panel::kResult),
    {Node::kResultText, Panel::kResult, kStaticText, {kMessage, Box{0, 116, kPanelWidth, 140}}},
    ButtonLine(Panel::kResult, look::kWizardLastButton, Text::kWizardOk, BackToConnectionPage),
};

// They follow the address rows, in the order of the focus too.
constexpr PageDescriptor kFixedIpButtons[] = {
    ButtonLine(Panel::kFixedIp, look::kWizardFirstButton, Text::kWizardBack, OpenConnectionSubPage),
    ButtonLine(Panel::kFixedIp, look::kWizardLastButton, Text::kWizardOk,
               OnConnectionDetailsEntered),
};

void AppendAddressRow(PageNode& panel, size_t row) {
  const int y = kFirstRow + static_cast<int>(row) * kRowPitch;
  AppendChildNode(
      panel, MakeNode(kStaticText, Prompt(y, kOctetsLeft), {.text = kAddressRows[row].prompt}));
  for (size_t octet = 0; octet < kOctets; ++octet) {
    const int x = kOctetsLeft + static_cast<int>(octet) * kOctetPitch;
    const Properties field{look::kEditField, Box{x, y, kOctetWidth, kFieldHeight},
                           property::kTextX(6), property::kCommitOnChange(true)};
    AppendChildNode(
        panel, MakeNode(kEditField, field,
                        {.value_kind = ValueKind::kUInt8,
                         .get_value = [](PageNode& node) { return DisplayValue(OctetOf(node)); },
                         .describe = DescribeOctet,
                         .argument = row * kOctets + octet,
                         .on_activate = StoreOctet}));
    if (octet + 1 == kOctets) break;
    const Properties dot{Box{x + kOctetWidth, y, kOctetPitch - kOctetWidth, kFieldHeight},
                         look::kBody, look::kCentered};
    AppendChildNode(panel, MakeNode(kStaticText, dot, {.text = Text::kAddressSeparator}));
  }
}

Ref<PageNode> BuildConnectionTypePage() {
  Ref<PageNode> page = BuildPage(kConnectionPage);
  for (size_t row = 0; row < std::size(kAddressRows); ++row) {
    AppendAddressRow(NodeOf(*page, Panel::kFixedIp), row);
  }
  AppendNodes(*page, kFixedIpButtons);
  for (const Panel panel : {Panel::kPppoe, Panel::kFixedIp, Panel::kLatestFile, Panel::kResult}) {
    NodeOf(*page, panel).item.state = ControlState::kHidden;
  }
  return page;
}

}  // namespace

void OpenConnectionPage() {
  BackToCurrentPage();
  g_dialog->page = BuildConnectionTypePage();
  OpenConnectionSubPage();
}

void BackToCurrentPage() {
  ShowCurrentPage();
  FreePageTree(g_dialog->page);
}

void ShowWaiting(Text reason) {
  PageNode& line = NodeOfPage(Node::kWaiting);
  SetNodeText(line, reason);
  SetNodeState(line, ControlState::kNormal);
  CGuiApplication::Instance().PaintNow();
}

void ShowLatestFilePanel(std::u16string_view name) {
  ResetConsoleInput();
  SetNodeHiiText(Text::kLatestFileName, name, *g_dialog->page, Node::kFileName);
  SwitchNetPageFocus(Panel::kLatestFile);
}

void ShowResultPanel(Text title, std::u16string_view message) {
  ResetConsoleInput();
  SetChoice(ConnectionType::kNone);
  SetNetResultText(title, message);
  SwitchNetPageFocus(Panel::kResult);
}

void ShowResultPanel(Text title, Text message) { ShowResultPanel(title, TextOf(message)); }

}  // namespace orvo
