#include "editor/ZoltaLook.h"

#include "editor/MakeFont.h"
#include "editor/Palette.h"
#include "editor/Platform.h"
#include "editor/TextLines.h"

#include <ZoltaResources.h>

// Through the image cache, so every look shares one decoded copy of each picture.
ZoltaLook::ZoltaLook()
    : swatter(juce::ImageCache::getFromMemory(ZoltaResources::swatter_png, ZoltaResources::swatter_pngSize)),
      mosquitoUp(juce::ImageCache::getFromMemory(ZoltaResources::mosquitoup_png,
                                                 ZoltaResources::mosquitoup_pngSize)),
      mosquitoFlat(juce::ImageCache::getFromMemory(ZoltaResources::mosquitoflat_png,
                                                   ZoltaResources::mosquitoflat_pngSize)),
      mosquitoSplash(juce::ImageCache::getFromMemory(ZoltaResources::mosquitosplash_png,
                                                     ZoltaResources::mosquitosplash_pngSize))
{
    highContrast = Platform::isHighContrastOn;

    using juce::Colour;
    const std::pair<int, Colour> colourIds[] = {
        {juce::ResizableWindow::backgroundColourId, Palette::night},
        {juce::Label::textColourId, Palette::cream},
        {juce::Slider::thumbColourId, Palette::ice},
        {juce::Slider::rotarySliderFillColourId, Palette::ice},
        {juce::Slider::rotarySliderOutlineColourId, Palette::slate},
        {juce::Slider::textBoxTextColourId, Palette::cream},
        {juce::Slider::textBoxBackgroundColourId, Palette::night},
        {juce::Slider::textBoxOutlineColourId, Palette::slate},
        {juce::TextButton::buttonColourId, Palette::control},
        {juce::TextButton::buttonOnColourId, Palette::teal},
        {juce::TextButton::textColourOffId, Palette::cream},
        {juce::TextButton::textColourOnId, Palette::cream},
        {juce::ComboBox::backgroundColourId, Palette::control},
        {juce::ComboBox::textColourId, Palette::cream},
        {juce::ComboBox::outlineColourId, Palette::slate},
        {juce::ComboBox::focusedOutlineColourId, Palette::ice},
        {juce::PopupMenu::backgroundColourId, Palette::panel},
        {juce::PopupMenu::textColourId, Palette::cream},
        {juce::TextEditor::backgroundColourId, Palette::panel},
        {juce::TextEditor::textColourId, Palette::cream},
        {juce::TextEditor::outlineColourId, Palette::slate},
        {juce::TextEditor::focusedOutlineColourId, Palette::ice},
        {juce::MidiKeyboardComponent::whiteNoteColourId, Palette::mist},
        {juce::MidiKeyboardComponent::blackNoteColourId, Palette::night},
        {juce::MidiKeyboardComponent::keyDownOverlayColourId, Palette::ice},
        {juce::MidiKeyboardComponent::keySeparatorLineColourId, Palette::slate},
        {juce::KeyboardComponentBase::upDownButtonBackgroundColourId, Palette::control},
        {juce::KeyboardComponentBase::upDownButtonArrowColourId, Palette::cream},
    };
    for (const auto& [id, colour] : colourIds)
        setColour(id, colour);
}

ZoltaLook::~ZoltaLook() = default;

void ZoltaLook::drawScrollbar(juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width,
                              int height, bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                              bool isMouseOver, bool isMouseDown)
{
    // In high-contrast mode the system's own contrast rules matter more than the palette.
    if (highContrast())
    {
        LookAndFeel_V4::drawScrollbar(g, scrollbar, x, y, width, height, isScrollbarVertical,
                                      thumbStartPosition, thumbSize, isMouseOver, isMouseDown);
        return;
    }

    g.setColour(Palette::abyss);
    g.fillRect(x, y, width, height);

    const auto thumbColour = !scrollbar.isEnabled() ? Palette::slate
                             : isMouseDown          ? Palette::cream
                             : isMouseOver          ? Palette::ice
                                                    : Palette::steel;
    const auto thumb = isScrollbarVertical
                           ? juce::Rectangle<int>(x + 2, thumbStartPosition, width - 4, thumbSize)
                           : juce::Rectangle<int>(thumbStartPosition, y + 2, thumbSize, height - 4);
    if (thumb.getWidth() <= 0 || thumb.getHeight() <= 0)
        return;
    g.setColour(thumbColour);
    g.fillRoundedRectangle(thumb.toFloat(), 4.0f);
}

void ZoltaLook::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                     const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted,
                                     bool shouldDrawButtonAsDown)
{
    const auto bounds = button.getLocalBounds().toFloat().reduced(1.0f);
    // A zero-height face would make a degenerate gradient.
    if (bounds.isEmpty())
        return;
    const float left = bounds.getX(), top = bounds.getY(), right = bounds.getRight(),
                bottom = bounds.getBottom();

    juce::Path outline;
    outline.startNewSubPath(left + 7.0f, top);
    outline.lineTo(right, top);
    outline.lineTo(right, bottom - 7.0f);
    outline.lineTo(right - 7.0f, bottom);
    outline.lineTo(left, bottom);
    outline.lineTo(left, top + 7.0f);
    outline.closeSubPath();

    auto face = shouldDrawButtonAsDown          ? Palette::abyss
                : shouldDrawButtonAsHighlighted ? backgroundColour.brighter(0.16f)
                                                : backgroundColour;
    if (!button.isEnabled())
        face = face.interpolatedWith(Palette::panel, 0.6f);

    g.setGradientFill(juce::ColourGradient(face, left, top, face.darker(0.38f), left, bottom, false));
    g.fillPath(outline);

    const bool focused = button.hasKeyboardFocus(true);
    g.setColour(focused ? Palette::cream : Palette::slate);
    g.strokePath(outline, juce::PathStrokeType(focused ? 2.0f : 1.0f));

    // Drawn on every text button, toggling or not, always at the left.
    g.setColour(button.getToggleState()
                    ? Palette::ice
                    : button.findColour(juce::TextButton::textColourOffId, false).withAlpha(0.55f));
    g.fillRect(juce::Rectangle<float>(left + 8.0f, top + bounds.getHeight() / 2.0f - 6.0f, 2.0f, 12.0f));
}

namespace
{
// Button text keeps this far from either side, clear of the toggle bar.
constexpr int textInsetX = 16;
} // namespace

float ZoltaLook::buttonFontHeight(int buttonHeight) const
{
    return juce::jmin(0.46f * (float)buttonHeight, 16.0f * scale);
}

juce::Font ZoltaLook::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    return makeFont(buttonFontHeight(buttonHeight));
}

int ZoltaLook::getTextButtonWidthToFitText(juce::TextButton& button, int buttonHeight)
{
    return getTextButtonFont(button, buttonHeight).getStringWidth(button.getButtonText()) + 2 * textInsetX +
           8;
}

void ZoltaLook::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setFont(getTextButtonFont(button, button.getHeight()));
    const auto id =
        button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    g.setColour(button.findColour(id, false).withAlpha(button.isEnabled() ? 1.0f : 0.46f));
    TextLines::drawFittedText(g, button.getButtonText(), button.getLocalBounds().reduced(textInsetX, 4),
                              juce::Justification::centred, 2, 0.82f);
}

void ZoltaLook::drawLabel(juce::Graphics& g, juce::Label& label)
{
    g.fillAll(label.findColour(juce::Label::backgroundColourId));
    if (!label.isBeingEdited())
    {
        const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
        const auto font = getLabelFont(label);
        g.setColour(label.findColour(juce::Label::textColourId).withMultipliedAlpha(alpha));
        g.setFont(font);
        const auto area = getLabelBorderSize(label).subtractedFrom(label.getLocalBounds());
        TextLines::drawFittedText(g, label.getText(), area, label.getJustificationType(),
                                  juce::jmax(1, (int)((float)area.getHeight() / font.getHeight())),
                                  label.getMinimumHorizontalScale());
        g.setColour(label.findColour(juce::Label::outlineColourId).withMultipliedAlpha(alpha));
    }
    else if (label.isEnabled())
    {
        g.setColour(label.findColour(juce::Label::outlineColourId));
    }
    g.drawRect(label.getLocalBounds());
}

void ZoltaLook::drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int, int, int, int,
                             juce::ComboBox& box)
{
    const juce::Rectangle<float> area(0.5f, 0.5f, (float)juce::jmax(width - 1, 0),
                                      (float)juce::jmax(height - 1, 0));
    if (area.isEmpty())
        return;

    g.setColour(isButtonDown ? Palette::control.brighter(0.12f) : Palette::control);
    g.fillRoundedRectangle(area, 4.0f);
    g.setColour(box.hasKeyboardFocus(true) ? Palette::ice : Palette::slate);
    g.drawRoundedRectangle(area, 4.0f, 1.0f);

    // The chevron sits where reading ends.
    const float a = rightToLeft ? 17.0f : (float)width - 17.0f;
    const float m = (float)height / 2.0f;
    g.setColour(Palette::cream.withAlpha(box.isEnabled() ? 1.0f : 0.4f));
    g.drawLine(a - 5.0f, m - 2.0f, a, m + 3.0f, 1.5f);
    g.drawLine(a, m + 3.0f, a + 5.0f, m - 2.0f, 1.5f);
}

juce::Font ZoltaLook::getComboBoxFont(juce::ComboBox&)
{
    return makeFont(15.0f * scale);
}

void ZoltaLook::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    label.setBounds(rightToLeft ? 30 : 7, 1, juce::jmax(box.getWidth() - 37, 0), box.getHeight() - 2);
    label.setFont(getComboBoxFont(box));
    label.setJustificationType(rightToLeft ? juce::Justification::centredRight
                                           : juce::Justification::centredLeft);
}

void ZoltaLook::drawLinearSlider(juce::Graphics& g, int xi, int yi, int widthi, int heighti, float sliderPos,
                                 float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto x = (float)xi, y = (float)yi, width = (float)widthi, height = (float)heighti;

    // The fader box: the slider area grown by 8 above and below, at most 108 wide.
    const float tw = juce::jmin(width - 4.0f, 108.0f);
    const juce::Rectangle<float> box(x + (width - tw) / 2.0f, y - 8.0f, tw, height + 16.0f);
    if (box.isEmpty())
        return;
    g.setColour(Palette::abyss);
    g.fillRoundedRectangle(box, 5.0f);
    const bool focused = slider.hasKeyboardFocus(true);
    g.setColour(focused ? Palette::cream : Palette::slate);
    g.drawRoundedRectangle(box.reduced(0.75f), 5.0f, focused ? 2.0f : 1.0f);

    const float span = juce::jmax(height, 1.0f);
    const float v = juce::jlimit(0.0f, 1.0f, (y + height - sliderPos) / span);

    const float gx = box.getX() + tw - 8.0f;
    g.setColour(Palette::slate);
    g.drawVerticalLine(juce::roundToInt(gx), y, y + height);
    g.setColour(slider.isEnabled() ? Palette::ice : Palette::mist);
    const float valueTop = y + (1.0f - v) * span;
    if (v > 0.0f)
        g.fillRoundedRectangle(gx - 1.0f, valueTop, 2.0f, v * span, 1.0f);
    g.fillEllipse(gx - 2.5f, valueTop - 2.5f, 5.0f, 5.0f);

    const float ix = box.getX() + 5.0f;
    const float iw = juce::jmax(juce::jmax(tw - 14.0f, 0.0f) - 5.0f, 0.0f);
    const float gy = box.getBottom() - 4.0f;
    g.setColour(Palette::slate);
    if (iw > 0.0f)
        g.drawHorizontalLine(juce::roundToInt(gy), ix + 1.0f, ix + iw);

    // Pictures take the current colour's alpha as their opacity, never its tint.
    g.setOpacity(slider.isEnabled() ? 1.0f : 0.55f);

    // The mosquito gets up as the value grows.
    const float d = juce::jlimit(0.0f, 1.0f, 4.0f * v);
    const float mw = 38.0f - 9.0f * d, mh = 10.0f + 16.0f * d;
    const float cx = ix + 0.33f * iw;
    g.drawImage(d < 0.38f ? mosquitoFlat : mosquitoUp, {cx - mw / 2.0f, gy - mh, mw, mh},
                juce::RectanglePlacement::stretchToFit);

    // The swatter rests on the ground at the minimum and rises to 3 pixels below the box's top.
    const float sh = juce::jmin(0.38f * (height + 16.0f), 30.0f);
    const float restingTop = gy - sh + 1.0f;
    const float swatterTop = restingTop + v * (box.getY() + 3.0f - restingTop);
    if (iw > 0.0f && sh > 0.0f)
        g.drawImage(swatter, {ix, swatterTop, iw, sh}, juce::RectanglePlacement::centred);

    g.setOpacity(juce::jlimit(0.0f, 1.0f, 1.0f - 18.0f * v) * (slider.isEnabled() ? 0.98f : 0.55f));
    g.drawImage(mosquitoSplash, {cx - 29.0f, gy - 17.0f, 58.0f, 22.0f},
                juce::RectanglePlacement::stretchToFit);
    g.setOpacity(1.0f);
}

juce::Label* ZoltaLook::createSliderTextBox(juce::Slider& slider)
{
    auto* label = LookAndFeel_V4::createSliderTextBox(slider);
    label->setFont(makeFont(14.0f * scale));
    return label;
}

juce::Slider::SliderLayout ZoltaLook::getSliderLayout(juce::Slider& slider)
{
    // drawLinearSlider draws its box 8 pixels beyond each end of the slider area it receives.
    auto layout = LookAndFeel_V2::getSliderLayout(slider);
    auto& bounds = layout.sliderBounds;
    const int h = bounds.getHeight();
    const int k = juce::jmin(h / 5, 8);
    bounds.setY(bounds.getY() + k);
    bounds.setHeight(juce::jmax(juce::jmax(h - k, 0) - k, 0));
    return layout;
}
