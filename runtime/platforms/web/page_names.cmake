# The names the page and the program share. The page's template and this
# room's C++ (page_names.h) are both written from this list, so that
# neither changes one alone.
#
# The event the window's box gets once the window is whole in it.
set(FORMS_PAGE_WINDOW_SHOWN formswindowshown)
# The attribute that marks the page's own button for the voice.
set(FORMS_PAGE_VOICE_SWITCH data-forms-voice)
# The page's function of the window's scale, by the window's size.
set(FORMS_PAGE_SCALE formsPageScale)
