// The editor component's event class and event types.
#include "editor/tw_editor_event.h"

#include <gtest/gtest.h>
#include <wx/clntdata.h>

#include <memory>

// Checks the event class from three sides: an event built with every field set and then cloned,
// one made by class name through wx's runtime class information, and the numbers of the event
// types. No event is sent or handled, so no window or event loop is needed.
TEST(TwEditorEvent, CarriesItsPayloadInTheInheritedFieldsAndClonesAll)
{
    wxObject sender;
    wxStringClientData owned("client object");
    int clientData = 7;
    TwEditorEvent event(12, wxEVT_TWE_STATE_CHANGED, &sender, 0x006, 0x00e, "/tmp/a.rb");
    event.SetClientData(&clientData);
    event.SetClientObject(&owned);

    EXPECT_EQ(event.GetId(), 12);
    EXPECT_EQ(event.GetEventType(), wxEVT_TWE_STATE_CHANGED);
    EXPECT_EQ(event.GetEventObject(), &sender);
    EXPECT_EQ(event.GetInt(), 0x006);
    EXPECT_EQ(event.GetExtraLong(), 0x00e);
    EXPECT_EQ(event.GetString(), "/tmp/a.rb");

    std::unique_ptr<wxEvent> copy(event.Clone());
    // A Clone left to the base class would return a plain wxCommandEvent, and this cast would then
    // give null.
    auto* same = dynamic_cast<TwEditorEvent*>(copy.get());
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->GetId(), 12);
    EXPECT_EQ(same->GetEventType(), wxEVT_TWE_STATE_CHANGED);
    EXPECT_EQ(same->GetEventObject(), &sender);
    EXPECT_EQ(same->GetInt(), 0x006);
    EXPECT_EQ(same->GetExtraLong(), 0x00e);
    EXPECT_EQ(same->GetString(), "/tmp/a.rb");
    EXPECT_EQ(same->GetClientData(), &clientData);
    EXPECT_EQ(same->GetClientObject(), &owned);
    // The client object stays the caller's; neither event owns it.
    event.SetClientObject(nullptr);
    same->SetClientObject(nullptr);
}

TEST(TwEditorEvent, IsDynamicallyCreatableWithNullTypeAndIdZero)
{
    // Looks the class up by its name, which works only while it is registered with wx as
    // dynamically creatable and has a default constructor.
    std::unique_ptr<wxObject> object(wxCreateDynamicObject("TwEditorEvent"));
    auto* event = dynamic_cast<TwEditorEvent*>(object.get());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->GetEventType(), wxEVT_NULL);
    EXPECT_EQ(event->GetId(), 0);
    EXPECT_TRUE(event->IsKindOf(wxCLASSINFO(wxCommandEvent)));
}

TEST(TwEditorEvent, TwelveDistinctTypesMadeInTheirOrder)
{
    const wxEventType types[] = {
        wxEVT_TWE_EDITOR_CREATED, wxEVT_TWE_SPLITTER_CREATED, wxEVT_TWE_NOTEBOOK_CREATED,
        wxEVT_TWE_STATE_CHANGED,  wxEVT_TWE_SET_FOCUS,        wxEVT_TWE_POPUP_MENU,
        wxEVT_TWE_MARGIN_DCLICK,  wxEVT_TWE_CREATE_EDITOR,    wxEVT_TWE_CREATE_SPLITTER,
        wxEVT_TWE_SPLIT_BEGIN,    wxEVT_TWE_PAGE_CHANGED,     wxEVT_TWE_SHELL_ENTER,
    };
    // Strictly rising numbers prove both the order and that no two are equal. wx hands them out
    // upwards, so the types must be created in the order listed.
    for (size_t i = 1; i < std::size(types); ++i)
        EXPECT_GT(types[i], types[i - 1]) << i;
    EXPECT_NE(types[0], wxEVT_NULL);
}
