"""Demo cases of the express tab and the express-job detail: more express jobs in 合肥市 (two pages),
express banners per city (four in 合肥市, two in 杭州市, two in 蚌埠市 which has no express jobs),
a header picture for every job type, and the F-code job that accepts one code only.
Called by make_demo.py: add_jobs() before its build() writes the lists, apply() after it."""

F_CODE = "HF2026"
F_CODE_JOB = 2005

# (id, corp, name, jobtype, money, unit, district, day, start, end, count, odd, elite, recommend, red, fcode, status, sex, content)
MORE_EXPRESS = [
    (2010, 4, "动漫展检票引导保送", 7, 240, 1, "包河区", 14, (8, 30), (18, 0), 30, 18, 1, 0, 5, 0, 2, 0,
     "动漫展入口检票和人流引导，需站立工作，提供午餐。"),
    (2011, 2, "商场周年庆促销保送", 2, 200, 1, "庐阳区", 9, (10, 0), (20, 0), 12, 4, 0, 1, 5, 0, 2, 0,
     "商场周年庆品牌促销，熟悉商品后上岗，完成后当天结算。"),
    (2012, 6, "年货节仓库分拣保送", 8, 210, 1, "肥东县", 18, (8, 0), (17, 30), 40, 25, 0, 0, 0, 0, 2, 0,
     "年货节仓库分拣打包，班车接送，需携带身份证。"),
    (2013, 1, "新春传单派发保送", 1, 150, 1, "蜀山区", 22, (9, 0), (16, 0), 20, 1, 1, 1, 0, 0, 2, 0,
     "新春活动商圈传单派发，按区域分组，领队带队。"),
]

BG_PHOTOS = [(1, "/upload/express/bg_chuandan.jpg", "传单派发", "#f96d5f"),
             (2, "/upload/express/bg_cuxiao.jpg", "促销导购", "#fe791e"),
             (3, "/upload/express/bg_fuwu.jpg", "餐饮服务", "#00baff"),
             (4, "/upload/express/bg_lihuo.jpg", "超市理货", "#66c567"),
             (5, "/upload/express/bg_jiajiao.jpg", "家教辅导", "#7e57c2"),
             (6, "/upload/express/bg_liyi.jpg", "礼仪模特", "#ec407a"),
             (7, "/upload/express/bg_huodong.jpg", "活动执行", "#26a69a"),
             (8, "/upload/express/bg_fenjian.jpg", "物流分拣", "#8d6e63"),
             (9, "/upload/express/bg_wenjuan.jpg", "问卷调查", "#5c6bc0"),
             (10, "/upload/express/bg_kefu.jpg", "客服专员", "#29b6f6")]

BANNERS = {
    "合肥市": [
        {"id": 51, "title": "保送岗位 报名即录取", "photoUrl": "/upload/banner/express_top.jpg", "photoInfoUrl": "kelo://expressjobdetail=2002"},
        {"id": 52, "title": "湖畔会展服务中心", "photoUrl": "/upload/banner/expo.jpg", "photoInfoUrl": "kelo://corpdetail=4"},
        {"id": 53, "title": "车展礼仪保送", "photoUrl": "/upload/banner/tile/autoshow.jpg", "photoInfoUrl": "kelo://expressjobdetail=2001"},
        {"id": 54, "title": "名企保送专区", "photoUrl": "/upload/banner/tile/express.jpg", "photoInfoUrl": "kelo://express"},
    ],
    "杭州市": [
        {"id": 61, "title": "名企保送专区", "photoUrl": "/upload/banner/tile/express.jpg", "photoInfoUrl": "kelo://expressjobdetail=3004"},
        {"id": 62, "title": "保送岗位 报名即录取", "photoUrl": "/upload/banner/express_top.jpg", "photoInfoUrl": "kelo://express"},
    ],
    # A city with banners but without express jobs.
    "蚌埠市": [
        {"id": 71, "title": "保送岗位 报名即录取", "photoUrl": "/upload/banner/express_top.jpg", "photoInfoUrl": "kelo://express"},
        {"id": 72, "title": "名企保送专区", "photoUrl": "/upload/banner/tile/express.jpg", "photoInfoUrl": "kelo://express"},
    ],
}


def add_jobs(demo):
    demo.EX_HEFEI.extend(MORE_EXPRESS)


def apply(demo):
    files, variant, put = demo.files, demo.variant, demo.put
    # A header picture for every job type.
    for i, (name, ver, entries) in enumerate(demo.DICTS):
        if name == "v2expressbgphoto":
            demo.DICTS[i] = (name, ver + 1, [(jt, path) for jt, path, _, _ in BG_PHOTOS])
    put("dict/sync", [{"tableName": t, "tableVer": v, "versions": [{"id": i, "name": n} for i, n in e]}
                      for t, v, e in demo.DICTS])
    # Express banners by city; a city not listed has none.
    for city_name, banners in BANNERS.items():
        put(variant("banner/list", cityId=demo.city(city_name)[1], position=3), banners)
    put(variant("banner/list", position=3), [])
    # The F-code job: what the student must know says where the code comes from, never the code
    # itself (a code printed on the job would let anyone in); any other code is refused.
    detail = files[variant("express/job/detail", jobId=F_CODE_JOB)]["data"]
    detail["needKnow"] += "\n4. 本场需凭F码报名，F码请向校园代理索取。"
    put(variant("express/job/regi/insert", jobId=F_CODE_JOB), None, code=500, info="F码错误")
    put(variant("express/job/regi/insert", fCode=F_CODE, jobId=F_CODE_JOB), None, info="报名成功")
    apply_signups(demo)


def images():
    # Drawn the shape the express detail shows them: the screen's width by 90 points.
    return [{"path": path, "kind": "header", "text": text, "sub": "保送岗位", "color": color, "w": 750, "h": 180}
            for _, path, text, color in BG_PHOTOS]


# ---- the student's express sign-ups, the roll call and the favourites
LEADER_REGI = 5007   # the squad leader's active sign-up for the F-code job
ROLL_NAMES = ["王晓雨", "陈思琪", "刘佳怡", "张梦瑶", "赵欣然", "孙雅婷", "周可欣", "吴雨桐", "郑子涵", "冯诗雨",
              "蒋一诺", "韩若曦", "杨雨萱", "朱梓涵", "秦语嫣", "许佳琪", "何沐阳", "吕浩然", "施俊杰", "张子轩",
              "孔明轩", "曹宇航", "严子墨", "华思远", "金一鸣"]


# More sign-ups, so my sign-ups fill two pages with every status of both kinds:
# (regiId, jobId, status, shift statuses of a part-time detail or None for the usual three).
MORE_SIGNUPS = [
    (5008, 1005, 1, []),          # cancelled before any shift was set: no shifts
    (5009, 1010, 5, [0]),         # refused invitation: one shift
    (5010, 2004, 2, None),        # express, on duty
    (5011, 1002, 3, None),        # a second invitation
    (5012, 2008, 3, None),        # express, not taken
    (5013, 1020, 4, [3, 3, 1]),   # signed, two shifts worked
    (5014, 2006, 4, None),        # express, cancelled
    (5015, 1014, 0, None),        # pending
]
NO_SIMILAR_REGI = 5013            # its detail comes without similar jobs
OUTDATED_TOKEN = "demo-outdated-token"   # the walk's session that another device's login replaced


def add_signups(demo):
    """My sign-ups over two pages: the leader's sign-up first, the six of make_demo.py, then the
    ones above; a page past the end answers an empty list."""
    files, variant, put = demo.files, demo.variant, demo.put
    rows = [demo.signup_row(LEADER_REGI, F_CODE_JOB, 1, regi_time=demo.at(-1, 9))]
    rows += files[variant("job/regi/list", pageNum=1)]["data"]["list"]
    for regi, jid, status, shifts in MORE_SIGNUPS:
        rows.append(demo.signup_row(regi, jid, status))
        put(variant("job/regi/detail/type", regiId=regi), demo.signup_detail(regi, jid, status, shifts))
    demo.paged("job/regi/list", rows, lambda chunk, total: {"count": total, "list": chunk, "now": demo.NOW}, {})
    # A token outdated by a login on another device gets the lost session.
    put(variant("job/regi/list", pageNum=1, **{"header.access_token": OUTDATED_TOKEN}), None, code=303,
        info="该帐号已在另一设备上登录")
    # The similar-jobs part of that one detail (asked with its regiId) is empty.
    jid = next(j for r, j, _, _ in MORE_SIGNUPS if r == NO_SIMILAR_REGI)
    put(variant("job/similar", jobId=jid, regiId=NO_SIMILAR_REGI), [])


def apply_signups(demo):
    files, variant, put = demo.files, demo.variant, demo.put
    by_id = {r["id"]: r for r in demo.JOBS}
    # A squad leader's active sign-up for the F-code job, beside the member's sign-ups that carry
    # the leader's telephone.
    base = dict(files[variant("job/regi/detail/type", regiId=5003)]["data"])
    e = demo.EXPRESS[F_CODE_JOB]
    base.update({k: e[k] for k in ("corpName", "jobtypeId", "areaId", "oddNum", "postMoney", "address", "lon", "lat",
                                   "qq", "sex", "grade", "maxAge", "minAge", "height", "jobDate", "jobStartHM",
                                   "jobEndHM", "regiEndTime", "workContent", "salaryDesc", "needKnow",
                                   "recommendReason", "workRequire", "isFCode", "jobName")})
    base.update({"payUnit": e["payunit"], "status": 1, "isLeader": 1, "leaderPhone": ""})
    put(variant("job/regi/detail/type", regiId=LEADER_REGI), base)
    add_signups(demo)

    # The roll call: 25 members, students and assistants, six already called.
    sheet = files["express/job/regi/namelist"]["data"]
    members = [{"id": 21001 + i, "name": n, "type": 2 if i % 6 == 0 else 1} for i, n in enumerate(ROLL_NAMES)]
    sheet["call"] = [dict(m, isRoll=1) for m in members[:6]]
    sheet["unCall"] = [dict(m, isRoll=0) for m in members[6:]]
    put(variant("express/job/regi/namelist", jobId=F_CODE_JOB), dict(sheet, **{
        "corpName": e["corpName"], "jobName": e["jobName"], "pay": e["postMoney"], "payunit": e["payunit"],
        "jobDate": e["jobDate"], "jobStartHM": e["jobStartHM"], "jobEndHM": e["jobEndHM"], "address": e["address"]}))

    # Favourites of both kinds: badges, a red packet and both stamps.
    fav = [demo.favourite_row(jid, status_str)
           for jid, status_str in [(2001, "招聘中"), (1003, "招聘中"), (2002, "招聘中"), (2003, "已报满"),
                                   (1010, "招聘中"), (2009, "已结束"), (2013, "招聘中"), (1001, "已报满")]]
    put("favor/list", fav)
    put("favor/sum", len(fav))
