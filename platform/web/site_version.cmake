# The site's service worker, written last: every other file of the site, and a hash of their
# names and bytes that names its cache, so that any change of any file makes a new version.
# Usage: cmake -DSITE=<the site folder> -DTEMPLATE=<sw.js.in> -P site_version.cmake
file(GLOB names RELATIVE ${SITE} LIST_DIRECTORIES false ${SITE}/*)
list(REMOVE_ITEM names sw.js)
list(SORT names)
set(sums "")
set(BRACKLE_SITE_FILES "")
foreach(name IN LISTS names)
  file(SHA256 ${SITE}/${name} sum)
  string(APPEND sums "${name} ${sum}\n")
  list(APPEND BRACKLE_SITE_FILES "'${name}'")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 16 BRACKLE_SITE_VERSION)
list(JOIN BRACKLE_SITE_FILES ", " BRACKLE_SITE_FILES)
set(BRACKLE_SITE_FILES "[${BRACKLE_SITE_FILES}]")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
