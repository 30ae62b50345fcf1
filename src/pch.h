// Precompiled header: the toolkit headers nearly every file of ours includes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/artprov.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/stc/stc.h>
#include <wx/wx.h>
